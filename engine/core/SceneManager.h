// Scenes: a build list of named scene builders with build indexes. A load replaces the active
// scene's objects (persistent objects stay) in frame step 10, at once or after a background load
// whose progress reaches 0.9 and waits there until activation is allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cb {

class Engine;

// Builds a scene's objects into the engine (they become the active scene's roots).
using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

struct SceneLoadOperation {
  int buildIndex = -1;
  // 0 to 1; stays at 0.9 while activation is held back, 1 once the scene is active.
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  // Build index of a scene name, -1 when it is not in the build list.
  int IndexOf(const std::string& name) const;

  // Replaces the active scene at the end of this frame. False (and a log line) for a scene that
  // is not in the build list.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads in the background; nullptr for a scene that is not in the build list.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }

  // Frame step 10: moves background loads on and activates at most one scene.
  void ProcessLoads();

 private:
  void Activate(int buildIndex);

  Engine& engine_;
  std::vector<SceneEntry> buildList_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace cb
