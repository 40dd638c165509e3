// The real crayonbox program of this build, started in a child process without a shell, for the
// tests that need the whole program: its exit statuses, signals, kills at a given moment.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace cb::test {

// Starts `binary` with `args` and returns the child's process id. `inChild`, when given, runs in
// the child just before the program takes its place (redirections, the environment, the working
// folder); a program that cannot be started ends the child with status 127.
inline pid_t StartProgram(const std::string& binary, const std::vector<std::string>& args,
                          const std::function<void()>& inChild = {}) {
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (inChild) inChild();
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// The crayonbox program of this build.
inline pid_t StartCrayonbox(const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
  return StartProgram(std::string(CRAYONBOX_BINARY_DIR) + "/crayonbox", args, inChild);
}

// For `inChild`: the program's standard output and error go to /dev/null.
inline void SilenceOutput() {
  std::FILE* out = std::freopen("/dev/null", "w", stdout);
  std::FILE* err = std::freopen("/dev/null", "w", stderr);
  (void)out;
  (void)err;
}

// Waits for the child to end: its exit status, or -1 when a signal ended it.
inline int WaitForExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cb::test
