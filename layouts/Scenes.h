// The app's authored scenes, one builder each, and the build list main/ registers.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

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
void BuildSplashScene(cb::Engine& engine);
void BuildGameScene(cb::Engine& engine);
void BuildColoringScene(cb::Engine& engine);
void BuildGlowScene(cb::Engine& engine);
// The scenes whose activities come later: a friendly page with a way home.
void BuildComingSoonScene(cb::Engine& engine);

// Start-up 0, "Game" 1, then the activities.
std::vector<cb::SceneEntry> BuildList();

}  // namespace layout
