// Applies the queued pointer actions in frame step 1.
#include "engine/backends/headless/ScriptedInput.h"

#include "engine/platform/Input.h"

namespace cb {

void ScriptedInput::OnInput() {
  Input* input = GetInput(engine_);
  if (input)
    for (auto& action : queued_) action(*input);
  queued_.clear();
}

}  // namespace cb
