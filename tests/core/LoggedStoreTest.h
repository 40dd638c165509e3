// A fixture for the preference store's tests: a scratch folder for the store, and a log whose
// lines the test can read back through a trace.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/ScratchFolder.h"

namespace cb::test {

class LoggedStoreTest : public ::testing::Test {
 protected:
  LoggedStoreTest() : trace_(time_), log_(&trace_) {
    trace_.Open(folder_ / "trace.jsonl");
    log_.SetEchoToStderr(false);
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> texts;
    std::ifstream in(folder_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) texts.push_back(nlohmann::json::parse(line)["text"]);
    return texts;
  }

  std::string prefsPath() const { return folder_ / "data/prefs.sqlite3"; }

  ScratchFolder folder_;
  Time time_;
  Trace trace_;
  Log log_;
};

}  // namespace cb::test
