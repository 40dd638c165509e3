// The app's scenes, each registered once, at the end of its own layout file, with its name, its
// place in the build list, its builder and its table of controls:
//
//   const SceneRegistration kGlowScene{scenes::Glow, 3, BuildGlowScene, GlowButtons};
//
// Nothing else lists the scenes: the build list main/ hands the engine, `--scene`'s choices and
// the wiring test (tests/layouts/SceneWiringTest.cpp) all read this registry. Build indices run
// from 0 (the start-up scene) without a gap; two scenes of one name or one index stop the program
// with a line saying which.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "layouts/Wiring.h"

namespace layout {

struct SceneRegistration {
  SceneRegistration(const char* name, int buildIndex, void (*build)(cb::Engine& engine),
                    const ButtonTable& (*buttons)());
  const char* name;
  int buildIndex;
  void (*build)(cb::Engine& engine);
  const ButtonTable& (*buttons)();
};

// Every registered scene, by build index.
const std::vector<const SceneRegistration*>& RegisteredScenes();
// The scene of that name, or null.
const SceneRegistration* FindScene(std::string_view name);

// The build list, by build index.
std::vector<cb::SceneEntry> BuildList();

struct SceneButtons {
  std::string scene;
  const ButtonTable* buttons;
};
// The table of controls of every scene of the build list.
std::vector<SceneButtons> ButtonTables();

}  // namespace layout
