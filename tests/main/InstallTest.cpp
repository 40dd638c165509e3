// The installed program: `cmake --install` of this build into a scratch prefix, then the installed
// crayonbox started from another folder, and the desktop entry and metainfo checked by the
// system's own validators where they are there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/CrayonboxProgram.h"

namespace cb::test {
namespace {

namespace fs = std::filesystem;

// A program on PATH, or empty.
std::string FindOnPath(const std::string& name) {
  // getenv gives null when PATH is unset, and a stringstream must not be built from null, so two
  // usual system folders stand in.
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  // Folders are tried in PATH order and the first hit wins; an empty entry, as in
  // "/bin::/usr/bin", is passed over.
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
  return {};
}

// An empty workingFolder leaves the current folder alone. If chdir fails, _exit ends the process
// at once with 126, skipping exit handlers and stdio flushing, so a bad folder shows as a failing
// status and not as a run from the wrong place.
int RunToEnd(const std::string& binary, const std::vector<std::string>& args, const std::string& workingFolder = {}) {
  return WaitForExit(StartProgram(binary, args, [workingFolder] {
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    SilenceOutput();
  }));
}

// The install runs once for the suite and the tests share its result through static members.
// SetUpTestSuite only stores the status, so each test asserts it first and stops there if the
// prefix was never filled.
class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("crayonbox-install-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids are reused, so a folder left by a run that
    // died before its teardown is cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_);
    installStatus_ = RunToEnd(CRAYONBOX_CMAKE_COMMAND, {"--install", CRAYONBOX_BINARY_DIR, "--prefix", prefix().string()});
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static fs::path prefix() { return root_ / "prefix"; }

  static inline fs::path root_;
  static inline int installStatus_ = -1;
};

TEST_F(Installed, PutsTheProgramItsContentAndItsMenuEntryWhereTheSystemLooks) {
  ASSERT_EQ(installStatus_, 0);
  for (const char* file : {"bin/crayonbox", "share/crayonbox/ImageManager.json", "share/crayonbox/settings.json",
                           "share/crayonbox/promo-server/Content/Cross Promo/version.txt",
                           "share/applications/crayonbox.desktop", "share/metainfo/com.crayonbox.colouring.metainfo.xml",
                           "share/icons/hicolor/scalable/apps/crayonbox.svg",
                           "share/icons/hicolor/48x48/apps/crayonbox.png",
                           "share/icons/hicolor/256x256/apps/crayonbox.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
}

TEST_F(Installed, StartsFromAnotherFolderAndReachesTheHomeScene) {
  ASSERT_EQ(installStatus_, 0);
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the program starts.
  std::ofstream(root_ / "script.txt") << "wait 3\nexpect-scene Game\nexpect-visible ColorBook\n";
  const int status = RunToEnd((prefix() / "bin/crayonbox").string(),
                         {"--headless", "--mute", "--data-dir", (root_ / "data").string(), "--script",
                          (root_ / "script.txt").string(), "--trace", (root_ / "trace.jsonl").string()},
                         elsewhere.string());
  EXPECT_EQ(status, 0);
  std::ifstream trace(root_ / "trace.jsonl");
  const std::string lines((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  // This searches the raw text without parsing it, so it depends on the trace's key order and on
  // there being no spaces between keys and values.
  EXPECT_NE(lines.find(R"("index":1,"name":"Game")"), std::string::npos);
  // The bundled promotion list was read from the installed content, not from the source tree.
  EXPECT_NE(lines.find((prefix() / "share/crayonbox/promo-server").string()), std::string::npos);
}

TEST_F(Installed, DesktopEntryAndMetainfoPassTheSystemsValidators) {
  ASSERT_EQ(installStatus_, 0);
  const std::string desktopValidate = FindOnPath("desktop-file-validate");
  const std::string appstream = FindOnPath("appstreamcli");
  // Skips only when both tools are absent; with one present, its check still runs.
  if (desktopValidate.empty() && appstream.empty()) GTEST_SKIP() << "no validators on this machine";
  if (!desktopValidate.empty())
    EXPECT_EQ(RunToEnd(desktopValidate, {(prefix() / "share/applications/crayonbox.desktop").string()}), 0);
  if (!appstream.empty())
    EXPECT_EQ(RunToEnd(appstream, {"validate", "--no-net",
                              (prefix() / "share/metainfo/com.crayonbox.colouring.metainfo.xml").string()}),
              0);
}

}  // namespace
}  // namespace cb::test
