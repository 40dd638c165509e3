// The new player's path of tests/scripts/minigames.txt, run as the program runs it: from the home
// scene through one colour-by-numbers picture and one shadow level to their final panels and
// home again. The stored coin count grows by exactly 2 a shape and 2 a piece.
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/shell/RealAppRun.h"

namespace cb::test {
namespace {

int StoredScore(const std::string& prefsPath) {
  Log log;
  log.SetEchoToStderr(false);
  SqlitePreferenceStore prefs(log);
  EXPECT_TRUE(prefs.Open(prefsPath));
  return prefs.GetInt("Score", -1);
}

TEST(MiniGamesRun, APictureAndALevelFromHomePayTwoCoinsAShapeAndAPiece) {
  ScratchFolder dir;
  const std::string data = dir / "data-dir";
  const std::string prefsPath = AppFolders::Resolve(data).persistent + "/prefs.sqlite3";
  files::CreateFolders(AppFolders::Resolve(data).persistent);
  {
    Log log;
    log.SetEchoToStderr(false);
    SqlitePreferenceStore prefs(log);
    ASSERT_TRUE(prefs.Open(prefsPath));
    prefs.SetInt("Score", 100);
  }
  RealAppRun run = RunRealApp(dir, {"--screen", "540x960", "--script",
                                    std::string(CRAYONBOX_SOURCE_DIR) + "/tests/scripts/minigames.txt"});
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> scenes = run.Scenes();
  EXPECT_TRUE(run.Reached("Coloting By Numbers"));
  EXPECT_TRUE(run.Reached("Shadow"));
  EXPECT_EQ(scenes.back(), "Game");
  int gameOver = 0, completed = 0;
  for (const std::string& line : run.Logs()) {
    gameOver += line == "Game Over";
    completed += line == "Completed";
  }
  EXPECT_EQ(gameOver, 1);
  EXPECT_EQ(completed, 1);
  // 11 shapes and 2 pieces.
  EXPECT_EQ(StoredScore(prefsPath), 100 + 2 * 11 + 2 * 2);
}

}  // namespace
}  // namespace cb::test
