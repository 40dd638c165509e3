// The command line (the options of CommandLineUsage(), as the README lists them) parsed into
// LaunchOptions. Every value is checked here, so that a bad argument stops the program before
// anything has started (exit status 2).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/LaunchOptions.h"

namespace cb {

struct CommandLineResult {
  LaunchOptions options;
  bool help = false;   // --help: print the usage and stop
  std::string error;   // one line naming the bad argument; empty when it parsed
  bool ok() const { return error.empty(); }
};

// `args` without the program name. Both "--screen 1080x1920" and "--screen=1080x1920" work.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();

}  // namespace cb
