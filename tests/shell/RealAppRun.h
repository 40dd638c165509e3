// Headless runs of the real app in this process: its build list and its start, through the same
// runner as the program, on a small screen (every frame is drawn, and the tests run under the
// sanitizers). The trace is read back afterwards.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/shell/AppStart.h"
#include "engine/core/Engine.h"
#include "layouts/Scenes.h"
#include "main/AppRunner.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"

namespace cb::test {

struct RealAppRun {
  int status = -1;
  std::vector<nlohmann::json> trace;

  std::vector<std::string> Scenes() const {
    std::vector<std::string> names;
    for (const auto& line : EventsOf(trace, "scene")) names.push_back(line.value("name", ""));
    return names;
  }
  bool Reached(const std::string& scene) const {
    for (const std::string& name : Scenes())
      if (name == scene) return true;
    return false;
  }
  // The log lines, in order.
  std::vector<std::string> Logs() const {
    std::vector<std::string> texts;
    for (const auto& line : EventsOf(trace, "log")) texts.push_back(line.value("text", ""));
    return texts;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& t : Logs())
      if (t == text) return true;
    return false;
  }
  std::vector<std::string> RequestedUrls() const {
    std::vector<std::string> urls;
    for (const auto& line : EventsOf(trace, "request")) urls.push_back(line.value("url", ""));
    return urls;
  }
};

// Runs the app with data in dir/data-dir, the trace in dir/trace.jsonl and a script's captures in
// dir (never the current folder); `extra` adds options.
// `probe`, when given, is called once the app has started, to add test services to its engine.
inline RealAppRun RunRealApp(const ScratchFolder& dir, std::vector<std::string> extra,
                             std::function<void(Engine&)> probe = {}) {
  AppDefinition app;
  app.buildList = layout::BuildList();
  app.start = [probe](Engine& engine) {
    StartCrayonbox(engine);
    if (probe) probe(engine);
  };
  std::vector<std::string> args = {"--headless", "--screen", "270x480", "--data-dir", dir / "data-dir",
                                   "--trace", dir / "trace.jsonl"};
  if (std::find(extra.begin(), extra.end(), "--capture-dir") == extra.end()) args.insert(args.end(), {"--capture-dir", dir.path()});
  args.insert(args.end(), extra.begin(), extra.end());
  RealAppRun run;
  run.status = RunCrayonbox(args, app);
  run.trace = ReadTrace(dir / "trace.jsonl");
  return run;
}

// Runs tests/scripts/<name> on the real app with its captures in `dir`; `extra` adds options.
inline RealAppRun RunAppScript(const ScratchFolder& dir, const std::string& name, std::vector<std::string> extra = {}) {
  const std::string script = std::string(CRAYONBOX_SOURCE_DIR) + "/tests/scripts/" + name;
  extra.insert(extra.end(), {"--script", script});
  return RunRealApp(dir, std::move(extra));
}

}  // namespace cb::test
