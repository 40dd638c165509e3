// The wallet on a real store that another process holds: a purchase and pay-outs delay no frame
// and are all in the file once the other process lets go; a store that could not be read at start
// gives the wallet its stored count, plus what was paid out meanwhile, once it can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/shell/UnlockList.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "tests/coins/WalletRig.h"
#include "tests/core/ScratchFolder.h"
#include "tests/support/StoreOnDisk.h"

namespace cb {
namespace {

using Clock = std::chrono::steady_clock;
using test::InTheFile;
using test::StoreLockHolder;

class WalletLockedStore : public ::testing::Test {
 protected:
  void Make(int score, const std::string& unlocked) {
    ASSERT_TRUE(test::WithStore(path_, [&](PreferenceStore& store) {
      store.SetInt("Score", score);
      store.SetString("UnlockedList", unlocked);
    }));
  }
  // Frames until `done`, or false after a few seconds.
  static bool FramesUntil(test::WalletRig& rig, const std::function<bool()>& done) {
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > giveUp) return false;
      rig.engine->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  test::ScratchFolder dir_;
  const std::string path_ = dir_ / "data/prefs.sqlite3";
};

TEST_F(WalletLockedStore, APurchaseAndAPayOutDelayNoFrameAndAreAllKeptOnceTheLockGoes) {
  Make(100, "Color_1|");
  StoreLockHolder other(path_);
  ASSERT_TRUE(other.holding());
  test::WalletRig rig(nullptr, {}, path_);
  PreferenceStore& prefs = rig.engine->prefs;
  // Each step is what a frame of the app does: a tap that buys, then three pay-outs.
  std::vector<std::function<void()>> steps = {
      [&] { rig.wallet().Show(30, [&] { UnlockList::Append(prefs, UnlockList::PatternToken(3)); }); },
      [&] { rig.wallet().AddCoin(2); }, [&] { rig.wallet().AddCoin(2); }, [&] { rig.wallet().AddCoin(2); }};
  Clock::duration longest{};
  for (const auto& step : steps) {
    const auto start = Clock::now();
    step();
    rig.engine->RunFrame();
    longest = std::max(longest, Clock::now() - start);
  }
  EXPECT_LT(longest, std::chrono::milliseconds(33)) << "a frame waited for the store";
  EXPECT_EQ(rig.wallet().CurrentScore, 76);
  EXPECT_EQ(prefs.GetInt("Score"), 76);
  EXPECT_EQ(prefs.GetString("UnlockedList"), "Color_1|Pattern_3|");
  EXPECT_EQ(InTheFile(path_, "Score"), "100") << "held: nothing reached the file yet";

  other.Release();
  ASSERT_TRUE(FramesUntil(rig, [&] { return prefs.PendingWrites() == 0; }));
  EXPECT_EQ(InTheFile(path_, "Score"), "76");
  EXPECT_EQ(InTheFile(path_, "UnlockedList"), "Color_1|Pattern_3|");
}

// A rollback-journal store locked before the start: the wallet starts from its starting balance,
// and once the store is read it counts the stored coins plus those paid out meanwhile. The
// purchase of that time is undone with its token (the store's values stand for both).
TEST_F(WalletLockedStore, AStoreReadLateGivesTheStoredCoinsPlusThoseEarnedMeanwhile) {
  Make(500, "Color_1|");
  StoreLockHolder other(path_, StoreLockHolder::Journal::RollbackJournal);
  ASSERT_TRUE(other.holding());
  test::WalletRig rig(nullptr, {}, path_);
  PreferenceStore& prefs = rig.engine->prefs;
  EXPECT_EQ(rig.wallet().CurrentScore, 60) << "the starting balance, for want of the store";
  rig.wallet().AddCoin(2);
  rig.wallet().AddCoin(2);
  rig.wallet().Show(30, [&] { UnlockList::Append(prefs, UnlockList::PatternToken(3)); });
  rig.engine->RunFrame();
  EXPECT_EQ(rig.wallet().CurrentScore, 34);

  other.Release();
  ASSERT_TRUE(FramesUntil(rig, [&] { return rig.wallet().CurrentScore != 34 && prefs.PendingWrites() == 0; }));
  EXPECT_EQ(rig.wallet().CurrentScore, 504);
  EXPECT_EQ(rig.wallet().TotalScore->text, "504");
  EXPECT_EQ(prefs.GetString("UnlockedList"), "Color_1|");
  EXPECT_EQ(InTheFile(path_, "Score"), "504");
  EXPECT_EQ(InTheFile(path_, "UnlockedList"), "Color_1|");
}

}  // namespace
}  // namespace cb
