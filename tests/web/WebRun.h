// What the browser build's C++ tests share: running a program (the desktop's or scripts/web-run's
// driver) with its output in a file, and the build's and the sources' places.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cb::test {

inline const std::string kSource = CRAYONBOX_SOURCE_DIR;
inline const std::string kBinary = CRAYONBOX_BINARY_DIR;

// The web build (scripts/web-build) and Debian's Chromium are there.
inline bool HaveWebBuild() {
  return std::filesystem::exists(kBinary + "/../web/site/index.html") && std::filesystem::exists("/usr/bin/chromium");
}

// Runs a program with its output in `log`; its exit status, -1 when a signal ended it.
inline int RunProgram(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// scripts/web-run's driver with these options.
inline int RunWeb(std::vector<std::string> options, const std::string& log) {
  options.insert(options.begin(), {"/usr/bin/node", kSource + "/web/tools/web-run.mjs"});
  return RunProgram(options, log);
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace cb::test
