/*
 * Lists the six scenes twice, in the same order: once with the function that builds each, once
 * with the address of its button table. The tables are pointed to, so each has to outlive the
 * returned list.
 */
#include "app/shell/GameKeys.h"
#include "layouts/Scenes.h"

namespace layout {

std::vector<cb::SceneEntry> BuildList() {
  return {
      {scenes::Startup, BuildSplashScene},
      {scenes::Game, BuildGameScene},
      {scenes::Coloring, BuildColoringScene},
      {scenes::Glow, BuildGlowScene},
      {scenes::ColoringByNumbers, BuildNumbersScene},
      {scenes::Shadow, BuildShadowScene},
  };
}

std::vector<SceneButtons> ButtonTables() {
  return {
      {scenes::Startup, &SplashButtons()},
      {scenes::Game, &GameButtons()},
      {scenes::Coloring, &ColoringButtons()},
      {scenes::Glow, &GlowButtons()},
      {scenes::ColoringByNumbers, &NumbersButtons()},
      {scenes::Shadow, &ShadowButtons()},
  };
}

}  // namespace layout
