// Runs a parsed script against an engine: pointer commands become queued input, one frame a
// pointer step; wait runs frames; locate, tree, capture and the expectations act between frames. The run
// stops early when the app-time limit is reached or the app asks to quit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/Script.h"
#include "engine/core/Math.h"

namespace cb {

class Engine;
class FrameRecorder;
class ScriptedInput;

struct RunOutcome {
  int status = 0;       // 0 done, 3 an expectation failed or an object is not there
  std::string message;  // why, for standard error
};

class ScriptRunner {
 public:
  // `endTime`: app seconds after which no frame runs (--seconds).
  ScriptRunner(Engine& engine, ScriptedInput& input, std::string captureDir, std::optional<double> endTime);

  RunOutcome Run(const std::vector<ScriptCommand>& commands);
  // One frame, unless the time limit is reached or the app asked to quit; false then.
  bool Frame();
  // Frames until `seconds` more of app time have passed; false when stopped early.
  bool RunFor(double seconds);
  bool stopped() const { return stopped_; }
  // Every frame from now on is run through `recorder` (--frame-times); null: none.
  void SetRecorder(FrameRecorder* recorder) { recorder_ = recorder; }

 private:
  RunOutcome Execute(const ScriptCommand& command);
  bool Press(Vector2 at);
  bool Release();
  RunOutcome Fail(const ScriptCommand& command, const std::string& why) const;

  Engine& engine_;
  ScriptedInput& input_;
  std::string captureDir_;
  std::optional<double> endTime_;
  Vector2 pointer_;
  bool stopped_ = false;
  FrameRecorder* recorder_ = nullptr;
};

}  // namespace cb
