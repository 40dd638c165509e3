// The app's authored scenes, one builder each, and the build list main/ registers.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace layout {

// The persistent overlay (loading panel and loader) and the sound manager.
void BuildOverlay(cb::Engine& engine);
void BuildSplashScene(cb::Engine& engine);
void BuildGameScene(cb::Engine& engine);
void BuildColoringScene(cb::Engine& engine);
void BuildGlowScene(cb::Engine& engine);
// The scenes whose activities come later: a friendly page with a way home.
void BuildComingSoonScene(cb::Engine& engine);

// Start-up 0, "Game" 1, then the activities.
std::vector<cb::SceneEntry> BuildList();

}  // namespace layout
