// The wallet seen from the home scene: its more-coins button opens the wallet's panel over the
// home, with the count the home shows, and a game button there leads to that game.
#include <gtest/gtest.h>

#include "app/coins/CoinsManager.h"
#include "app/shell/DisablePanel.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/home/HomeRig.h"

namespace cb {
namespace {

TEST(HomeWallet, TheHomeMoreCoinsButtonOpensThePanelWhoseGameButtonLoadsTheGame) {
  test::HomeRig rig([](const AppFolders& folders) {
    Log log;
    log.SetEchoToStderr(false);
    SqlitePreferenceStore store(log);
    ASSERT_TRUE(store.Open(folders.persistent + "/prefs.sqlite3"));
    store.SetInt("Score", 45);
    store.SetInt("WelcomeParent", 1);
  });
  ASSERT_TRUE(rig.OpenHome());
  rig.Frames(30);
  RunOutcome shown = rig.Script("expect-text Score 45\ntap ShowCoinAdPanel\nwait 0.5\nexpect-visible GetCoinsPanel\n"
                                "expect-text score 45\nexpect-hidden ScorePanel\n");
  ASSERT_EQ(shown.status, 0) << shown.message;
  RunOutcome play = rig.Script("tap PlayColoringByNumber\nwait 2\nexpect-scene Coloting By Numbers\n"
                               "expect-hidden GetCoinsPanel\n");
  EXPECT_EQ(play.status, 0) << play.message;
}

}  // namespace
}  // namespace cb
