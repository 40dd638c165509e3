// The engine's log: plain lines to standard error and, when a trace is open, to the trace as
// {"event":"log","text":...}. Log lines are part of the app's observable behaviour, so they are
// written exactly as given, up to kMaxLineLength bytes; a longer line (one that carries a stored
// value grown large) keeps its beginning and says how much was left out.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace cb {

class Trace;

class Log {
 public:
  explicit Log(Trace* trace = nullptr) : trace_(trace) {}
  // Standard error is on by default; tests that drive many runs may turn it off.
  void SetEchoToStderr(bool on) { echoToStderr_ = on; }
  void Info(std::string_view text);
  // The same, but a line already written by this log is not written again: for a failure that
  // every later attempt would only repeat (a folder that cannot be made).
  void InfoOnce(std::string_view text);
  static constexpr size_t kMaxLineLength = 400;

 private:
  Trace* trace_ = nullptr;
  bool echoToStderr_ = true;
  std::set<std::string, std::less<>> said_;
};

}  // namespace cb
