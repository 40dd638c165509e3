// The registry of scenes: filled while the program starts (each layout file registers its scene)
// and read only after, in build order.
#include "layouts/SceneRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace layout {

namespace {

std::vector<const SceneRegistration*>& Registry() {
  static std::vector<const SceneRegistration*> scenes;
  return scenes;
}

[[noreturn]] void Fault(const std::string& why) {
  std::fprintf(stderr, "Scenes: %s\n", why.c_str());
  std::abort();
}

// Sorted by index on first use, once every registration has run; the indices must be the build
// list's own (0, 1, 2, ... without a gap) and each name must be one scene's.
const std::vector<const SceneRegistration*>& Checked() {
  static const bool checked = [] {
    std::vector<const SceneRegistration*>& scenes = Registry();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const SceneRegistration* a, const SceneRegistration* b) { return a->buildIndex < b->buildIndex; });
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i]->buildIndex != static_cast<int>(i))
        Fault(std::string("\"") + scenes[i]->name + "\" has build index " + std::to_string(scenes[i]->buildIndex) +
              " where " + std::to_string(i) + " is due");
      for (size_t j = 0; j < i; ++j)
        if (std::string_view(scenes[j]->name) == scenes[i]->name)
          Fault(std::string("two scenes are named \"") + scenes[i]->name + "\"");
    }
    return true;
  }();
  (void)checked;
  return Registry();
}

}  // namespace

SceneRegistration::SceneRegistration(const char* name, int buildIndex, void (*build)(cb::Engine& engine),
                                     const ButtonTable& (*buttons)())
    : name(name), buildIndex(buildIndex), build(build), buttons(buttons) {
  Registry().push_back(this);
}

const std::vector<const SceneRegistration*>& RegisteredScenes() { return Checked(); }

const SceneRegistration* FindScene(std::string_view name) {
  for (const SceneRegistration* scene : RegisteredScenes())
    if (name == scene->name) return scene;
  return nullptr;
}

std::vector<cb::SceneEntry> BuildList() {
  std::vector<cb::SceneEntry> list;
  for (const SceneRegistration* scene : RegisteredScenes()) list.push_back({scene->name, scene->build});
  return list;
}

std::vector<SceneButtons> ButtonTables() {
  std::vector<SceneButtons> tables;
  for (const SceneRegistration* scene : RegisteredScenes()) tables.push_back({scene->name, &scene->buttons()});
  return tables;
}

}  // namespace layout
