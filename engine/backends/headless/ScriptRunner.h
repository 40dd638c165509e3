// Runs a parsed script against an engine: pointer commands become queued input, one frame a
// pointer step; wait runs frames; locate, tree, capture and the expectations act between frames. The run
// stops early when the app-time limit is reached or the app asks to quit.
//
// A command starts by planning its frames (the input each one carries, or the app time to run
// to); the plan is then run a frame at a time. Run() runs the whole script at once; a frame
// loop that must hand control back after each frame (the browser's) calls Begin() and then
// Advance() once per frame.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/Script.h"
#include "engine/core/Math.h"

namespace cb {

class Engine;
class FrameRecorder;
class Input;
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
  // The same, a frame at a time: Advance() runs the script up to the end of its next frame and
  // is false once the script is over (or stopped); outcome() then says how it went.
  void Begin(std::vector<ScriptCommand> commands);
  bool Advance();
  const RunOutcome& outcome() const { return outcome_; }
  // One frame, unless the time limit is reached or the app asked to quit; false then.
  bool Frame();
  // Frames until `seconds` more of app time have passed; false when stopped early.
  bool RunFor(double seconds);
  bool stopped() const { return stopped_; }
  // Every frame from now on is run through `recorder` (--frame-times); null: none.
  void SetRecorder(FrameRecorder* recorder) { recorder_ = recorder; }

 private:
  // One planned frame: the input it carries, or (no input) frames until the app time reaches `until`.
  struct PlannedFrame {
    std::function<void(Input&)> input;
    std::optional<double> until;
  };
  // Starts a command: plans its frames, or does at once what needs none.
  RunOutcome Start(const ScriptCommand& command);
  void PlanFrame(std::function<void(Input&)> input) { plan_.push_back({std::move(input), std::nullopt}); }
  void PlanPress(Vector2 at);
  void PlanRelease();
  RunOutcome Fail(const ScriptCommand& command, const std::string& why) const;

  Engine& engine_;
  ScriptedInput& input_;
  std::string captureDir_;
  std::optional<double> endTime_;
  bool stopped_ = false;
  FrameRecorder* recorder_ = nullptr;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::deque<PlannedFrame> plan_;
  RunOutcome outcome_;
  bool over_ = false;
};

}  // namespace cb
