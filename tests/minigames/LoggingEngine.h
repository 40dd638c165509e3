// A quiet engine whose log lines can be read back: they go to a trace in a scratch folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"

namespace cb::test {

struct LoggingEngine {
  LoggingEngine() {
    EngineOptions options;
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    options.tracePath = dir / "trace.jsonl";
    engine = std::make_unique<Engine>(std::move(options));
  }
  Log& log() { return engine->log; }
  std::vector<std::string> Logs() const {
    std::vector<std::string> out;
    for (const auto& l : EventsOf(ReadTrace(dir / "trace.jsonl"), "log")) out.push_back(l.value("text", ""));
    return out;
  }
  std::string Last() const {
    const std::vector<std::string> lines = Logs();
    return lines.empty() ? "" : lines.back();
  }
  ScratchFolder dir;
  std::unique_ptr<Engine> engine;
};

}  // namespace cb::test
