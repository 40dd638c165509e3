// Pointer actions queued by the script runner for the next frame. Added right after the backend,
// so its frame step 1 runs after the backend has aged the input state and before the event
// system reads it; works the same under a window.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace cb {

class Input;

class ScriptedInput final : public EngineService {
 public:
  explicit ScriptedInput(Engine& engine) : engine_(engine) {}
  void Queue(std::function<void(Input&)> action) { queued_.push_back(std::move(action)); }
  void OnInput() override;

 private:
  Engine& engine_;
  std::vector<std::function<void(Input&)>> queued_;
};

}  // namespace cb
