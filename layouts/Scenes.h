// The builders the scenes share: the persistent overlay and its parts. The scenes themselves are
// registered in their own files (layouts/SceneRegistry.h).
#pragma once

#include "engine/core/Engine.h"
#include "layouts/SceneRegistry.h"
#include "layouts/Wiring.h"

class DisablePanel;

namespace layout {

// The persistent overlay (loading panel and loader) and the sound manager.
void BuildOverlay(cb::Engine& engine);
// A tile of the more-games list, `size` canvas units.
cb::GameObject* MoreGameTile(cb::Engine& engine, cb::GameObject* parent, cb::Vector2 size);
cb::ObjectTemplate MoreGameTemplate(cb::Vector2 size);
// The overlay's promotion cards and rate-us card, under `root`.
void BuildPromotionPanels(cb::Engine& engine, DisablePanel& overlay, cb::GameObject* root);
// The parental gate on the overlay's canvas; the overlay's `parental`.
void BuildParentalGate(cb::Engine& engine, cb::GameObject* overlay, DisablePanel* panel);
// The coin wallet with its panels and counter strip (built with the overlay).
void BuildCoinsManager(cb::Engine& engine);

// The persistent overlay's controls (wallet panels, promotion cards, parental gate), wired
// through Wiring::Overlay and checked in whichever scene is up.
const ButtonTable& OverlayButtons();

}  // namespace layout
