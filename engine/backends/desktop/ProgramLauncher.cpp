// posix_spawnp with an argument vector; finished children are collected with WNOHANG.
#include "engine/backends/desktop/ProgramLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

// Launch first collects finished children, then spawns the program and keeps its pid for later
// Reap calls; the destructor reaps once more without waiting, so a program still running is left
// to run.
extern char** environ;

namespace cb {

ProgramLauncher::~ProgramLauncher() { Reap(); }

bool ProgramLauncher::Launch(const std::vector<std::string>& argv, std::string& error) {
  Reap();
  if (argv.empty()) {
    error = "nothing to start";
    return false;
  }
  std::vector<char*> args;
  // These pointers borrow argv's strings, which must stay unchanged until the spawn returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    error = "could not start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void ProgramLauncher::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // An error also drops the pid, or it would stay in the list for good.
    return r == pid || r < 0;
  });
}

}  // namespace cb
