// A checker of tools/ run with Debian's Python, as it runs before content is committed, for the
// tests of the shipped content: its exit status and what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/core/ScratchFolder.h"

namespace cb::test {

class ContentToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!files::Exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3 for the checker";
  }
  // Runs tools/`script` with `args`; its exit status, -1 when it did not exit. Fills `output`.
  int RunTool(const std::string& script, const std::string& args) {
    const std::string command = "/usr/bin/python3 " + std::string(CRAYONBOX_SOURCE_DIR) + "/tools/" + script +
                                " " + args + " > " + (dir / "out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    output = files::ReadText(dir / "out.txt").value_or("");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ScratchFolder dir;
  std::string output;
};

}  // namespace cb::test
