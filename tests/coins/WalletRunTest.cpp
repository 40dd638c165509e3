// The wallet in the real app, headless, driven by scripts as a child would: buying a priced
// pattern on the colouring page and finding it still free after leaving and coming back, and the
// final panel of a finished mini-game with the coins it paid.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "app/coins/CoinsManager.h"
#include "app/shell/Globale.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/shell/RealAppRun.h"
#include "tests/support/StoreOnDisk.h"

namespace cb {
namespace {

class WalletRun : public ::testing::Test {
 protected:
  void TearDown() override { Globale::Reset(); }
  // The preference store of the run in dir_/data-dir, filled before the app opens it.
  void Seed(int coins) {
    ASSERT_TRUE(test::WithStore(prefsPath(), [coins](PreferenceStore& store) {
      store.SetInt("Score", coins);
      store.SetInt("WelcomeParent", 1);
    }));
  }
  int StoredScore() {
    int score = -1;
    test::WithStore(prefsPath(), [&score](PreferenceStore& store) { score = store.GetInt("Score", -1); });
    return score;
  }
  std::string prefsPath() const { return dir_ / "data-dir/data/prefs.sqlite3"; }
  test::ScratchFolder dir_;
};

TEST_F(WalletRun, APatternBoughtWithSeededCoinsIsStillFreeAfterLeavingAndComingBack) {
  Seed(100);
  testing::internal::CaptureStderr();
  test::RealAppRun run = test::RunAppScript(dir_, "buy-pattern.txt", {"--scene", "Coloring", "--category", "0",
                                                                     "--picture", "1", "--capture-dir", dir_ / "cap"});
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.status, 0) << err;
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Coloring", "Game", "Coloring"}));
  EXPECT_TRUE(run.Logged("Unlocked Image : Pattern_3|")) << "the second visit read the stored token";
  EXPECT_EQ(StoredScore(), 70);
  for (const char* shot : {"before.png", "bought.png", "more-coins.png", "reopened.png"})
    EXPECT_TRUE(files::Exists(dir_ / ("cap/" + std::string(shot)))) << shot;
}

// On the canvas the more-coins panel's game buttons leave through the canvas's own exit: the
// picture is stored first, and two quick taps during the panel's entrance leave once.
TEST_F(WalletRun, APlayButtonTappedTwiceDuringTheEntranceLeavesTheCanvasOnceWithThePictureStored) {
  Seed(0);
  std::ofstream(dir_ / "play.txt") << "wait 2.5\n"
                                      "expect-scene Coloring\n"
                                      "tap-at 135 240\n"        // a fill on the page, so there is a picture to keep
                                      "wait 0.5\n"
                                      "tap ShowCoinAdPanel\n"
                                      "wait 0.1\n"
                                      "tap PlayShadow\n"
                                      "tap-at 190 222\n"       // where the button stands once the panel is open
                                      "wait 2.5\n"
                                      "expect-scene Shadow\n"
                                      "expect-hidden GetCoinsPanel\n"
                                      "expect-hidden ParentPanel\n";
  testing::internal::CaptureStderr();
  test::RealAppRun run = test::RunRealApp(
      dir_, {"--scene", "Coloring", "--category", "0", "--picture", "1", "--script", dir_ / "play.txt"});
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.status, 0) << err;
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Coloring", "Shadow"}));
  EXPECT_TRUE(files::Exists(dir_ / "data-dir/cache/My Works/0_image_1.png"));
  EXPECT_TRUE(Globale::isColoring) << "the book reopens on this picture's page";
  int opens = 0;
  for (const auto& line : test::EventsOf(run.trace, "sound")) opens += line.value("clip", "") == "OpenCategory";
  EXPECT_EQ(opens, 1);
}

// Plays the part of a mini-game: shows the wallet's strip when its scene starts, pays 2 coins
// for each of three correct moves half a second in, and finishes the game a second later.
class FinishGame final : public EngineService {
 public:
  explicit FinishGame(Engine& engine) : engine_(engine) {}
  void OnInput() override {
    if (engine_.scenes.activeSceneName() != "Coloting By Numbers" || !CoinsManager::instance) return;
    CoinsManager& wallet = *CoinsManager::instance;
    double now = engine_.time.time();
    if (start_ < 0) {
      start_ = now;
      wallet.ShowScorePanel(true);
    }
    if (paid_ < 3 && now >= start_ + 0.5 + 0.1 * paid_) {
      wallet.AddCoin(2);
      ++paid_;
    }
    if (!finished_ && now >= start_ + 1.5) {
      finished_ = true;
      wallet.ShowFinalPanel();
    }
  }

 private:
  Engine& engine_;
  double start_ = -1;
  int paid_ = 0;
  bool finished_ = false;
};

TEST_F(WalletRun, TheFinalPanelShowsTheCoinsWonAndItsButtonsCloseIt) {
  Seed(10);
  // The coins fly from where the last tap was.
  std::ofstream(dir_ / "final.txt") << "move 135 200\n"
                                       "wait 1.4\n"
                                       "capture flying.png\n"
                                       "wait 1.1\n"
                                       "expect-visible FinalPanel\n"
                                       "expect-text WinScoreText 6\n"
                                       "expect-text TotalScore 16\n"
                                       "expect-visible ScorePanel\n"
                                       "expect-hidden GetCoinsPanel\n"
                                       "capture final.png\n"
                                       "tap ReplayMiniGame\n"
                                       "wait 0.5\n"
                                       "expect-hidden FinalPanel\n"
                                       "expect-hidden ParentPanel\n";
  testing::internal::CaptureStderr();
  test::RealAppRun run = test::RunRealApp(
      dir_, {"--scene", "Coloting By Numbers", "--script", dir_ / "final.txt", "--capture-dir", dir_ / "cap"},
      [](Engine& engine) { engine.AddService<FinishGame>(engine); });
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.status, 0) << err;
  EXPECT_EQ(StoredScore(), 16);
  EXPECT_TRUE(files::Exists(dir_ / "cap/final.png"));
  EXPECT_TRUE(files::Exists(dir_ / "cap/flying.png"));
}

}  // namespace
// The wall time of the longest frame.
class FrameTimer final : public EngineService {
 public:
  explicit FrameTimer(std::chrono::steady_clock::duration& longest) : longest_(longest) {}
  void OnInput() override {
    const auto now = std::chrono::steady_clock::now();
    if (last_) longest_ = std::max(longest_, now - *last_);
    last_ = now;
  }

 private:
  std::chrono::steady_clock::duration& longest_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

// The new player's path of tests/scripts/locked-store.txt (coins earned in colour by numbers, a
// pattern bought with them) while another program holds the store from before the start to
// after the end: every counter says what it should, no frame waits for the store (that took
// 2 s a set), and all of it is in the store once the other program lets go.
TEST_F(WalletRun, CoinsEarnedAndSpentWhileAnotherProgramHoldsTheStoreAreKept) {
  const std::string path = prefsPath();
  ASSERT_TRUE(test::WithStore(path, [](PreferenceStore&) {})) << "the store as a first start leaves it";
  test::StoreLockHolder other(path);
  ASSERT_TRUE(other.holding());
  std::chrono::steady_clock::duration longest{};
  testing::internal::CaptureStderr();
  test::RealAppRun run = test::RunRealApp(
      dir_, {"--screen", "540x960", "--capture-dir", dir_ / "cap", "--script",
             std::string(CRAYONBOX_SOURCE_DIR) + "/tests/scripts/locked-store.txt"},
      [&longest](Engine& engine) { engine.AddService<FrameTimer>(longest); });
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.status, 0) << err;
  EXPECT_LT(longest, std::chrono::seconds(1)) << "a frame waited for the store";
  EXPECT_EQ(test::InTheFile(path, "Score"), std::nullopt) << "held throughout: kept in the journal";

  other.Release();
  EXPECT_TRUE(test::WithStore(path, [](PreferenceStore& store) {
    EXPECT_EQ(store.GetInt("Score"), 52);
    EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
    EXPECT_TRUE(store.HasKey("WelcomeParent"));
  }));
}

}  // namespace cb
