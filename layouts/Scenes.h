// The app's authored scenes, one builder each, and the build list main/ registers.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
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
void BuildSplashScene(cb::Engine& engine);
void BuildGameScene(cb::Engine& engine);
void BuildColoringScene(cb::Engine& engine);
void BuildNumbersScene(cb::Engine& engine);
void BuildShadowScene(cb::Engine& engine);
void BuildGlowScene(cb::Engine& engine);

// Start-up 0, "Game" 1, then the activities.
std::vector<cb::SceneEntry> BuildList();

// Each scene's controls and the handler each one calls (see Wiring.h).
const ButtonTable& SplashButtons();
const ButtonTable& GameButtons();
const ButtonTable& ColoringButtons();
const ButtonTable& GlowButtons();
// The persistent overlay's controls (wallet panels, promotion cards, parental gate), wired
// through Wiring::Overlay and checked in whichever scene is up.
const ButtonTable& OverlayButtons();
const ButtonTable& NumbersButtons();
const ButtonTable& ShadowButtons();
struct SceneButtons {
  std::string scene;
  const ButtonTable* buttons;
};
// The table of every scene of the build list, by scene name.
std::vector<SceneButtons> ButtonTables();

}  // namespace layout
