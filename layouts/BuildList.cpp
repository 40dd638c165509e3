#include "app/shell/GameKeys.h"
#include "layouts/Scenes.h"

namespace layout {

std::vector<cb::SceneEntry> BuildList() {
  return {
      {scenes::Startup, BuildSplashScene},
      {scenes::Game, BuildGameScene},
      {scenes::Coloring, BuildColoringScene},
      {scenes::Glow, BuildGlowScene},
      {scenes::ColoringByNumbers, BuildComingSoonScene},
      {scenes::Shadow, BuildComingSoonScene},
  };
}

}  // namespace layout
