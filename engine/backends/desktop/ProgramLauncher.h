// Starts outside programs (xdg-open) from an argument vector with posix_spawnp, never through a
// shell, so a link or a file name can never be read as a command. Children are reaped without
// blocking, so none is left a zombie while the app runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cb {

class ProgramLauncher {
 public:
  ProgramLauncher() = default;
  ~ProgramLauncher();
  ProgramLauncher(const ProgramLauncher&) = delete;
  ProgramLauncher& operator=(const ProgramLauncher&) = delete;

  // argv[0] is looked up on PATH. False with `error` set when it could not be started.
  bool Launch(const std::vector<std::string>& argv, std::string& error);
  // Collects the children that have finished; cheap, called once a frame.
  void Reap();

 private:
  std::vector<pid_t> children_;
};

}  // namespace cb
