// Scene loading: immediate and background loads, held activation, and the swap of scenes.
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace cb {

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    engine_.log.Info("Scene '" + name + "' is not in the build list");
    return false;
  }
  return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
  auto op = LoadSceneAsync(buildIndex);
  if (!op) return false;
  op->progress = 0.9f;  // nothing to wait for: it replaces the scene at the end of this frame
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    engine_.log.Info("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    engine_.log.Info("Scene index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->buildIndex = buildIndex;
  pending_.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  bool activated = false;
  for (size_t i = 0; i < pending_.size();) {
    auto op = pending_[i];
    if (op->progress < 0.9f) {
      // A background load takes two frames to reach 0.9, so a progress bar has something to show.
      op->progress = std::min(0.9f, op->progress + 0.45f);
      ++i;
      continue;
    }
    if (op->allowSceneActivation && !activated) {
      activated = true;
      pending_.erase(pending_.begin() + static_cast<long>(i));
      Activate(op->buildIndex);
      op->progress = 1.0f;
      op->isDone = true;
      continue;
    }
    ++i;
  }
}

void SceneManager::Activate(int buildIndex) {
  engine_.UnloadScene();
  activeIndex_ = buildIndex;
  activeName_ = buildList_[buildIndex].name;
  {
    Engine::BuildScope scope(engine_);
    if (buildList_[buildIndex].build) buildList_[buildIndex].build(engine_);
  }
  engine_.trace.Write({{"event", "scene"}, {"name", activeName_}, {"index", activeIndex_}});
}

}  // namespace cb
