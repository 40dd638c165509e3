// The trace: one JSON object a line for each thing the app did to the outside world (scene
// changes, sounds, links, files handed to the platform, requests, log lines). Every line carries
// "t" (app seconds) and "frame". Closed traces ignore writes, so callers never check.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace cb {

class Time;

class Trace {
 public:
  explicit Trace(const Time& time) : time_(time) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens (truncates) the trace file; false with no trace when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();
  // Adds "t" and "frame" and writes the object as one line, flushed at once so that a run that
  // is killed still leaves every line it wrote.
  void Write(nlohmann::json event);

 private:
  const Time& time_;
  std::FILE* file_ = nullptr;
};

}  // namespace cb
