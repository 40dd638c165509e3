// The real program as a child process of the test, through a shell-free fork and exec, for the
// tests that signal or kill it while it stores a picture.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace cb::test {

// Starts the built crayonbox with `args` and returns its process id at once; with `quiet` its
// standard output and error go to /dev/null.
inline pid_t StartProgram(const std::vector<std::string>& args, bool quiet = false) {
  std::string binary = std::string(CRAYONBOX_BINARY_DIR) + "/crayonbox";
  pid_t pid = fork();
  if (pid == 0) {
    if (quiet) {
      std::FILE* out = std::freopen("/dev/null", "w", stdout);
      std::FILE* err = std::freopen("/dev/null", "w", stderr);
      (void)out;
      (void)err;
    }
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace cb::test
