// The coin wallet: the count it starts with from whatever "Score" holds, paying a price, paying
// out with the flying coin, the two panels and where their buttons lead, and the one-wallet rule.
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "app/coins/CoinsManager.h"

#include <gtest/gtest.h>

#include "app/shell/DisablePanel.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/coins/WalletRig.h"

namespace {

using cb::PreferenceStore;
using cb::SqlitePreferenceStore;
using cb::test::WalletRig;

// Stands for a scene coordinator that owns a counter.
class CounterOwner final : public cb::Component {};

TEST(CoinsStart, TheCountComesFromWhateverScoreHolds) {
  // `seed` fills the store before the wallet starts, and null leaves it untouched; `count` is what
  // the wallet must then hold.
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> seed;
    int count;
  };
  // The rows pin four rules: text holding a number counts as that number, other text gives the
  // starting 60, a fraction is dropped (12.7 gives 12), and the result is held between 0 and
  // 999999.
  const Case cases[] = {
      {"first run: the starting balance", nullptr, 60},
      {"a stored count", [](PreferenceStore& p) { p.SetInt("Score", 25); }, 25},
      {"none left", [](PreferenceStore& p) { p.SetInt("Score", 0); }, 0},
      {"a count stored as text", [](PreferenceStore& p) { p.SetString("Score", "25"); }, 25},
      {"text that is no number", [](PreferenceStore& p) { p.SetString("Score", "lots"); }, 60},
      {"an empty text", [](PreferenceStore& p) { p.SetString("Score", ""); }, 60},
      {"a count stored as a float", [](PreferenceStore& p) { p.SetFloat("Score", 12.7f); }, 12},
      {"a negative count", [](PreferenceStore& p) { p.SetInt("Score", -40); }, 0},
      {"negative text", [](PreferenceStore& p) { p.SetString("Score", "-3"); }, 0},
      {"the largest int", [](PreferenceStore& p) { p.SetInt("Score", 2147483647); }, 999999},
      {"the smallest int", [](PreferenceStore& p) { p.SetInt("Score", -2147483647 - 1); }, 0},
      {"text too long for any int", [](PreferenceStore& p) { p.SetString("Score", "99999999999999999999999"); }, 999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each row, so that the count written back by one row is not what the next one
    // starts from.
    WalletRig rig(c.seed);
    EXPECT_EQ(rig.wallet().CurrentScore, c.count);
    EXPECT_EQ(rig.wallet().TotalScore->text, std::to_string(c.count));
    EXPECT_EQ(rig.wallet().score->text, std::to_string(c.count));
    // Written back as a proper integer at once, for every reader of "Score".
    EXPECT_EQ(rig.StoredScore(), c.count);
  }
}

TEST(CoinsStart, AHugeCountEditedIntoTheStoreIsNotCutToItsLowBits) {
  // 2^32 + 5: cut to 32 bits it would read as 5.
  WalletRig rig([](PreferenceStore& p) { p.SetString("Score", "4294967301"); });
  EXPECT_EQ(rig.wallet().CurrentScore, 999999);
  cb::Log log;
  SqlitePreferenceStore store(log);
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetString("Score", "x");
  // Asked directly, the reader reports text that is no number as no value at all. That keeps it
  // apart from a stored 0, which is a real count and must not turn into the starting 60.
  EXPECT_EQ(CoinsManager::ReadStoredScore(store), std::nullopt);
}

TEST(CoinsStart, WithoutAUsableStoreTheWalletStillStartsAndPays) {
  // The store is closed before the wallet starts, so the count can live only in memory: it begins
  // at 60, and paying 20 must still run the callback and leave 40.
  WalletRig rig([](PreferenceStore& p) { p.Close(); });
  EXPECT_EQ(rig.wallet().CurrentScore, 60);
  int unlocks = 0;
  rig.wallet().Show(20, [&] { ++unlocks; });
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(rig.wallet().CurrentScore, 40);
  EXPECT_EQ(rig.wallet().TotalScore->text, "40");
}

TEST(CoinsStart, ThePanelsFitTheScreensSafeArea) {
  // A notch of 100 px on top and a bar of 60 px below.
  WalletRig rig(nullptr, cb::ScreenInfo{1080, 1920, {0, 60, 1080, 1760}, true});
  cb::RectTransform* safe = rig.wallet().SafeArea;
  // Anchors are fractions of the screen's height measured from the bottom. The safe area starts at
  // 60 and is 1760 high, so it ends at 1820, which is 100 below the top edge of 1920.
  EXPECT_FLOAT_EQ(safe->anchorMin().y, 60.0f / 1920);
  EXPECT_FLOAT_EQ(safe->anchorMax().y, 1820.0f / 1920);
  EXPECT_FLOAT_EQ(safe->anchorMin().x, 0);
  EXPECT_FLOAT_EQ(safe->anchorMax().x, 1);
}

// A wallet that starts with 30 coins, the number the prices in these tests are measured against:
// 30 is just affordable, 31 is not.
class Wallet : public ::testing::Test {
 protected:
  explicit Wallet(int coins = 30) : rig_([coins](PreferenceStore& p) { p.SetInt("Score", coins); }) {}
  CoinsManager& wallet() { return rig_.wallet(); }
  cb::Engine& engine() { return *rig_.engine; }
  // A panel counts as open by its scale, not by its active flag. Right after a call that opens it
  // the scale is still 0, so frames must run before this can turn true.
  bool PanelOpen(cb::GameObject* panel) { return WalletRig::ScaleOf(panel) > 0; }

  WalletRig rig_;
};

TEST_F(Wallet, APriceEqualToTheCoinsIsPaidAndRefreshesTheSceneCounters) {
  // The counters start at -1 so that being told 0 differs from never being called.
  int unlocks = 0, home = -1, canvas = -1;
  auto* owner = engine().CreateObject("Home")->AddComponent<CounterOwner>();
  wallet().HomeCounter = {owner, [&](int n) { home = n; }, {}};
  wallet().CanvasCounter = {owner, [&](int n) { canvas = n; }, {}};
  wallet().Show(30, [&] { ++unlocks; });
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(wallet().CurrentScore, 0);
  EXPECT_EQ(rig_.StoredScore(), 0);
  EXPECT_EQ(wallet().TotalScore->text, "0");
  EXPECT_EQ(wallet().score->text, "30") << "the panel's count waits for the panel to open";
  EXPECT_EQ(home, 0);
  EXPECT_EQ(canvas, 0);
  EXPECT_EQ(rig_.LastSound(), "BuyItem");
  // The purchase is complete without any panel, so the panels' parent must stay inactive.
  EXPECT_FALSE(wallet().ParentPanel->activeSelf());
  // The same call again (a second tap's Get without a new price) pays nothing more.
  wallet().Get();
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(wallet().CurrentScore, 0);
}

TEST_F(Wallet, APriceOneAboveTheCoinsOpensTheMoreCoinsPanelAndChangesNothing) {
  int unlocks = 0;
  wallet().Show(31, [&] { ++unlocks; });
  EXPECT_EQ(unlocks, 0);
  EXPECT_EQ(wallet().CurrentScore, 30);
  EXPECT_EQ(rig_.StoredScore(), 30);
  EXPECT_EQ(rig_.LastSound(), "Click");
  EXPECT_TRUE(wallet().ParentPanel->activeSelf());
  // The entrance: from nothing, turned over, to full size and upright in 0.3 s.
  EXPECT_EQ(WalletRig::ScaleOf(wallet().GetCoinsPanel), 0);
  EXPECT_EQ(wallet().GetCoinsPanel->transform().localRotationZ, 180);
  // Halfway through the 0.3 s entrance; the next run brings the total to 0.35 s, just past its
  // end.
  engine().RunFor(0.15);
  EXPECT_GT(WalletRig::ScaleOf(wallet().GetCoinsPanel), 0);
  engine().RunFor(0.2);
  EXPECT_FLOAT_EQ(WalletRig::ScaleOf(wallet().GetCoinsPanel), 1);
  EXPECT_NEAR(wallet().GetCoinsPanel->transform().localRotationZ, 0, 1e-3);
  // Earning coins later does not pay for the item that failed.
  wallet().AddCoin(10);
  // The wallet now has 40 coins, enough for the price of 31, yet the callback of the refused
  // purchase must not run.
  EXPECT_EQ(unlocks, 0);
}

TEST_F(Wallet, PricesThatCannotPayTheChild) {
  int unlocks = 0;
  // The charge is held at zero: taking away -20 would otherwise raise 30 to 50. The callback still
  // runs, as for any price that can be paid.
  wallet().Show(-20, [&] { ++unlocks; });
  EXPECT_EQ(wallet().CurrentScore, 30) << "a negative price is free, not a gift";
  EXPECT_EQ(unlocks, 1);
  wallet().Show(10, nullptr);
  EXPECT_EQ(wallet().CurrentScore, 20) << "an empty callback still pays";
  // A negative pay-out is the other way to go under: 20 - 50 would be -30, and both the count and
  // the store must stop at 0.
  wallet().AddCoin(-50);
  EXPECT_EQ(wallet().CurrentScore, 0) << "never below zero";
  EXPECT_EQ(rig_.StoredScore(), 0);
}

TEST_F(Wallet, AddCoinChangesTheCountsAtOnceWhileACoinFliesToTheCounter) {
  int home = -1;
  wallet().HomeCounter = {engine().CreateObject("Home")->AddComponent<CounterOwner>(), [&](int n) { home = n; }, {}};
  wallet().ShowScorePanel(true);
  // Flying coins are children of the wallet's object, so the child count tells how many are in the
  // air. It is taken after the strip is shown and before the first pay-out.
  size_t children = wallet().gameObject().childCount();
  // The coin starts where the finger is (screen pixels; the rig's screen is the reference size).
  cb::GetInput(engine())->MouseMove({200, 300});
  wallet().AddCoin(2);
  EXPECT_EQ(wallet().CurrentScore, 32);
  EXPECT_EQ(wallet().WinScore, 2);
  EXPECT_EQ(rig_.StoredScore(), 32);
  EXPECT_EQ(wallet().TotalScore->text, "32");
  EXPECT_EQ(home, -1) << "pay-outs happen in the mini-games; the home counter is not refreshed";
  ASSERT_EQ(wallet().gameObject().childCount(), children + 1);
  // A new child is added at the end, so the coin sits at the index that was the count before.
  cb::GameObject* coin = wallet().gameObject().child(children);
  cb::Vector3 target = wallet().TotalScore->transform().position();
  cb::Vector3 start = wallet().gameObject().GetComponent<cb::Canvas>()->ScreenToWorld({200, 300});
  EXPECT_LT(cb::Vector3::Distance(coin->transform().position(), start), 0.5f);
  engine().RunFor(0.35);
  ASSERT_EQ(wallet().gameObject().childCount(), children + 1) << "still flying";
  EXPECT_GT(WalletRig::ScaleOf(coin), 0);
  float left = cb::Vector3::Distance(coin->transform().position(), target);
  EXPECT_GT(left, 1);
  // At most four fifths of the way may be left after 0.35 s, which a coin still waiting at its
  // start would fail.
  EXPECT_LT(left, cb::Vector3::Distance(start, target) * 0.8f) << "on its way";
  engine().RunFor(0.3);
  // Compared with the distance at 0.35 s, to show that the coin keeps closing in. The pointer is
  // good only while the coin is in the air, so this look must come before the last 0.1 s, at whose
  // end the coin is gone.
  EXPECT_LT(cb::Vector3::Distance(coin->transform().position(), target), left);
  engine().RunFor(0.1);
  EXPECT_EQ(wallet().gameObject().childCount(), children) << "gone when it arrives";
  // Two coins fly independently.
  wallet().AddCoin(2);
  engine().RunFor(0.2);
  wallet().AddCoin(2);
  // The second coin leaves 0.2 s after the first, while that one is still flying, so both must
  // exist. The three pay-outs of 2 since the start add up to a WinScore of 6.
  EXPECT_EQ(wallet().gameObject().childCount(), children + 2);
  EXPECT_EQ(wallet().WinScore, 6);
  engine().RunFor(1);
  EXPECT_EQ(wallet().gameObject().childCount(), children);
}

TEST_F(Wallet, AClosedPanelStaysClosedEvenWhenClosedDuringItsEntrance) {
  wallet().ShowAdCoinsPanel();
  // Closes the panel a third of the way through its 0.3 s entrance. The 0.5 s run afterwards is
  // long enough for an entrance that was not stopped to bring the panel back to full size.
  engine().RunFor(0.1);
  wallet().CloseGetScorePanel();
  EXPECT_EQ(rig_.LastSound(), "Close");
  engine().RunFor(0.5);
  EXPECT_FALSE(PanelOpen(wallet().GetCoinsPanel));
  EXPECT_FALSE(wallet().ParentPanel->activeSelf());
}

TEST_F(Wallet, TheMoreCoinsPanelCannotOpenOverTheFinalPanel) {
  wallet().AddCoin(4);
  wallet().ShowFinalPanel();
  EXPECT_EQ(rig_.LastSound(), "Win");
  // The panel shows what was won, 4, and not the wallet's total of 34.
  EXPECT_EQ(wallet().WinScoreText->text, "4");
  engine().RunFor(0.4);
  // The number of sounds is compared, not the last name, because a repeated sound would leave the
  // name the same.
  size_t sounds = rig_.sound.played.size();
  wallet().ShowAdCoinsPanel();
  // The wallet holds 34 coins, so a price of 1000 would normally lead to the more-coins panel;
  // this tries the second way of opening it.
  wallet().Show(1000, nullptr);
  EXPECT_EQ(rig_.sound.played.size(), sounds) << "no sound";
  EXPECT_FALSE(PanelOpen(wallet().GetCoinsPanel));
  EXPECT_TRUE(PanelOpen(wallet().FinalPanel));
}

TEST_F(Wallet, TheCounterStripFollowsTheCanvasWhenTheMoreCoinsPanelOpensAndCloses) {
  // Elsewhere the strip keeps its state.
  wallet().ShowAdCoinsPanel();
  EXPECT_FALSE(wallet().ScorePanel->activeSelf());
  wallet().CloseGetScorePanel();
  EXPECT_FALSE(wallet().ScorePanel->activeSelf());
  wallet().ShowScorePanel(true);
  // No panel is open at this point, so closing must leave alone a strip that was shown on purpose.
  wallet().CloseGetScorePanel();
  EXPECT_TRUE(wallet().ScorePanel->activeSelf());
  wallet().ShowScorePanel(false);
  // Over the canvas it comes with the panel and goes with it.
  ActivityHooks canvas;
  activity::Set(Activity::Canvas, &canvas);
  // The strip was hidden just before, so if it is active now, opening the panel over the canvas
  // has shown it.
  wallet().ShowAdCoinsPanel();
  EXPECT_TRUE(wallet().ScorePanel->activeSelf());
  engine().RunFor(0.1);
  EXPECT_FLOAT_EQ(wallet().ScorePanel->GetComponent<cb::RectTransform>()->anchoredPosition().x, 250);
  wallet().CloseGetScorePanel();
  EXPECT_FALSE(wallet().ScorePanel->activeSelf());
}

// Which hooks of the running activities each button calls, and what it does to WinScore.
struct Calls {
  int backToList = 0, replay = 0, game1 = 0, game2 = 0;
};

// The hooks count into `calls` by reference, so it has to outlive them. The score panel hook does
// nothing, since these tests do not count it.
ActivityHooks Hooks(Calls& calls) {
  ActivityHooks h;
  h.backToList = [&calls] { ++calls.backToList; };
  h.replay = [&calls] { ++calls.replay; };
  h.backToMiniGame1 = [&calls] { ++calls.game1; };
  h.backToMiniGame2 = [&calls] { ++calls.game2; };
  h.showScorePanel = [](bool) {};
  return h;
}

TEST_F(Wallet, TheFinalPanelButtonsEndTheRunningMiniGame) {
  Calls numbers, shadow;
  ActivityHooks numbersHooks = Hooks(numbers), shadowHooks = Hooks(shadow);
  activity::Set(Activity::ColoringByNumbers, &numbersHooks);
  wallet().AddCoin(6);
  wallet().ShowFinalPanel();
  wallet().BackToHome();
  EXPECT_EQ(wallet().WinScore, 0);
  EXPECT_EQ(numbers.backToList, 1);
  EXPECT_FALSE(PanelOpen(wallet().FinalPanel));
  EXPECT_FALSE(wallet().ParentPanel->activeSelf());
  // The first game is taken off before the second is set, so that a single game is running when
  // its button is pressed.
  activity::Set(Activity::ColoringByNumbers, nullptr);
  activity::Set(Activity::Shadow, &shadowHooks);
  wallet().AddCoin(2);
  wallet().ShowFinalPanel();
  wallet().ReplayMiniGame();
  EXPECT_EQ(wallet().WinScore, 0);
  EXPECT_EQ(shadow.replay, 1);
  // The replay must reach the running game alone; the game that ended earlier keeps its count at
  // 0.
  EXPECT_EQ(numbers.replay, 0);
  // With no game running they only close the panels.
  activity::Set(Activity::Shadow, nullptr);
  wallet().ShowFinalPanel();
  wallet().BackToHome();
  EXPECT_FALSE(PanelOpen(wallet().FinalPanel));
}

TEST_F(Wallet, ThePlayButtonsLeaveTheCanvasByItsOwnExitStayInTheirGameOrLoadIt) {
  Calls canvas, numbers;
  ActivityHooks canvasHooks = Hooks(canvas), numbersHooks = Hooks(numbers);
  wallet().AddCoin(4);

  activity::Set(Activity::Canvas, &canvasHooks);
  wallet().ShowAdCoinsPanel();
  wallet().PlayColoringByNumber();
  wallet().PlayShadow();
  // Each play button has its own exit from the canvas: the numbers game goes through the first
  // hook and the shadow game through the second.
  EXPECT_EQ(canvas.game1, 1);
  EXPECT_EQ(canvas.game2, 1);
  EXPECT_EQ(DisablePanel::instance->SceneName, "") << "the canvas's exit loads the game itself";
  EXPECT_EQ(wallet().WinScore, 4) << "kept";
  EXPECT_EQ(rig_.LastSound(), "OpenCategory");
  EXPECT_FALSE(PanelOpen(wallet().GetCoinsPanel));
  activity::Set(Activity::Canvas, nullptr);

  activity::Set(Activity::ColoringByNumbers, &numbersHooks);
  // Opened again so that the next button has a panel to close; the check after it would otherwise
  // pass without any work done.
  wallet().ShowFinalPanel();
  wallet().PlayColoringByNumber();
  EXPECT_EQ(DisablePanel::instance->SceneName, "") << "already in that game: only the panels close";
  EXPECT_FALSE(PanelOpen(wallet().FinalPanel));
  wallet().PlayShadow();
  EXPECT_EQ(DisablePanel::instance->SceneName, "Shadow");
  activity::Set(Activity::ColoringByNumbers, nullptr);
  // The button only names the scene at first, and the load follows a little later, so time has to
  // pass before the active scene is checked.
  engine().RunFor(1.5);
  EXPECT_EQ(engine().scenes.activeSceneName(), "Shadow");
  wallet().PlayColoringByNumber();
  // No activity is set any more, so the button asks for the scene. The name must keep exactly this
  // spelling, which the home wallet's test expects as well.
  EXPECT_EQ(DisablePanel::instance->SceneName, "Coloting By Numbers");
}

TEST(CoinsPersistence, OneWalletServesTheRunAndALaterCopyGivesWay) {
  WalletRig rig([](PreferenceStore& p) { p.SetInt("Score", 40); });
  CoinsManager* first = &rig.wallet();
  // Paying 15 of 40 leaves 25, a count that differs from the one the store was seeded with, so a
  // return to 40 would show.
  first->Show(15, nullptr);
  rig.engine->scenes.LoadScene("Other");
  rig.engine->RunFor(0.1);
  EXPECT_EQ(CoinsManager::instance.get(), first);
  EXPECT_EQ(first->CurrentScore, 25) << "the count was not read again";
  // Counts wallets among the objects kept across scenes and among those of the current scene,
  // since a second one could sit in either place.
  int wallets = 0;
  for (auto& root : rig.engine->persistentRoots())
    if (root->GetComponent<CoinsManager>()) ++wallets;
  for (auto& root : rig.engine->sceneRoots())
    if (root->GetComponent<CoinsManager>()) ++wallets;
  EXPECT_EQ(wallets, 1);
}

}  // namespace
