// Match the shadow played through its real scene with drags as a finger makes them, on level 1
// (piece 0 the star, piece 1 the heart) and level 3.
#include <gtest/gtest.h>

#include "app/minigames/Drag.h"
#include "tests/minigames/MiniGameRig.h"

namespace cb::test {
namespace {

class ShadowGame : public ::testing::Test {
 protected:
  ShadowGame() : rig("Shadow") {
    rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
  }

  MatchShadowManager& game() { return *MatchShadowManager::instance; }
  Drag* Piece(int level, int k) {
    GameObject* o = rig.engine().Find("Piece_" + std::to_string(level) + "_" + std::to_string(k));
    return o ? o->GetComponent<Drag>() : nullptr;
  }
  Vector2 Anchored(Drag* piece) { return piece->gameObject().GetComponent<RectTransform>()->anchoredPosition(); }
  GameObject* ShadowObject(int level, int k) {
    return rig.engine().Find("Shadow_" + std::to_string(level) + "_" + std::to_string(k), true);
  }
  // Drags piece K of the level onto shadow S (its centre) over a third of a second.
  void DragOnto(int level, int k, int s) {
    const std::string from = rig.At("Piece_" + std::to_string(level) + "_" + std::to_string(k));
    const std::string to = rig.At("Drop_" + std::to_string(level) + "_" + std::to_string(s));
    rig.Script("drag " + from + " " + to + " 0.3\n");
  }
  void Open(int level) { rig.Script("tap Level_" + std::to_string(level) + "\nwait 0.4\n"); }
  // Finger `id`, already down at `from`, moves in ten steps of a frame each to `to`.
  void SlideFinger(int id, Vector2 from, Vector2 to) {
    for (int i = 1; i <= 10; ++i) {
      Vector2 p = from + (to - from) * (i / 10.0f);
      rig.Finger([=](Input& in) { in.TouchMove(id, p); });
      rig.Frames(1);
    }
  }

  MiniGameRig rig;
};

TEST_F(ShadowGame, AWrongDropGoesBackAndARightOneSnapsHidesTheShadowAndStays) {
  Open(1);
  Drag* star = Piece(1, 0);
  const Vector2 tray = Anchored(star);
  DragOnto(1, 0, 1);
  EXPECT_EQ(rig.Sounds().back(), "WroungAnswer");
  rig.Seconds(0.15);
  EXPECT_NE(Anchored(star), tray) << "on its way back, not there at once";
  rig.Seconds(0.2);
  EXPECT_EQ(Anchored(star), tray);
  EXPECT_FLOAT_EQ(star->transform().localScale.x, star->Firstscale.x);
  EXPECT_TRUE(ShadowObject(1, 1)->activeSelf());
  EXPECT_EQ(game().CountToComplete, 2);

  DragOnto(1, 0, 0);
  EXPECT_EQ(rig.Sounds().back(), "RightAnswer");
  EXPECT_FALSE(ShadowObject(1, 0)->activeSelf());
  EXPECT_EQ(game().CountToComplete, 1);
  rig.Seconds(0.4);
  const Vector2 placed = Anchored(star);
  // A placed piece is not picked up again: a drag from it moves nothing and pays nothing.
  const std::string at = rig.At("Piece_1_0");
  rig.Script("drag " + at + " 10 10 0.3\nwait 0.4\n");
  EXPECT_EQ(Anchored(star), placed);
  EXPECT_EQ(rig.CountSound("RightAnswer"), 1);
  EXPECT_EQ(game().CountToComplete, 1);
  EXPECT_EQ(CoinsManager::instance->WinScore, 2);
}

TEST_F(ShadowGame, SlidingOntoTheRightShadowAndOffBeforeLettingGoIsWrong) {
  Open(1);
  const Vector2 from = rig.Centre("Piece_1_1"), on = rig.Centre("Drop_1_1");
  rig.Script("down " + rig.Xy(from) + "\nmove " + rig.Xy(on) + "\nmove " + rig.Xy(on) + "\nmove " +
             rig.Xy({on.x, on.y - 300}) + "\nup\n");
  EXPECT_EQ(rig.Sounds().back(), "WroungAnswer");
  EXPECT_TRUE(ShadowObject(1, 1)->activeSelf());
  // And a tap that never moves is a wrong drop too.
  rig.Script("wait 0.4\ntap Piece_1_1\n");
  EXPECT_EQ(rig.CountSound("WroungAnswer"), 2);
  EXPECT_EQ(game().CountToComplete, 2);
}

TEST_F(ShadowGame, APieceCaughtOnItsWayBackFollowsTheFingerAndCanStillBePlaced) {
  Open(1);
  DragOnto(1, 0, 1);
  rig.Seconds(0.05);
  // Caught early on its way home, it goes where the finger goes at once, not on homewards.
  const Vector2 at = rig.Centre("Piece_1_0"), home = rig.Centre("Drop_1_0");
  const Vector2 finger{at.x - 60, at.y + 80};
  rig.Script("down " + rig.Xy(at) + "\nmove " + rig.Xy(finger) + "\nmove " + rig.Xy(finger) + "\n");
  const Vector2 held = rig.Centre("Piece_1_0");
  EXPECT_NEAR(held.x, finger.x, 2);
  EXPECT_NEAR(held.y, finger.y, 2);
  rig.Script("move " + rig.Xy(home) + "\nmove " + rig.Xy(home) + "\nup\n");
  EXPECT_EQ(rig.Sounds().back(), "RightAnswer");
  rig.Seconds(0.4);
  const Vector2 placed = rig.Centre("Piece_1_0");
  EXPECT_NEAR(placed.x, home.x, 1);
  EXPECT_NEAR(placed.y, home.y, 1);
}

TEST_F(ShadowGame, ASecondFingerNeitherTakesAPieceNorJudgesTheHeldOne) {
  Open(1);
  const Vector2 star = rig.Centre("Piece_1_0"), heart = rig.Centre("Piece_1_1");
  const Vector2 starShadow = rig.Centre("Drop_1_0"), heartShadow = rig.Centre("Drop_1_1");
  rig.Finger([=](Input& in) { in.TouchDown(0, star); });
  rig.Frames(1);
  // While the star is held, a second finger drags the heart onto its own shadow and lets go.
  rig.Finger([=](Input& in) { in.TouchDown(1, heart); });
  rig.Frames(1);
  SlideFinger(1, heart, heartShadow);
  rig.Finger([](Input& in) { in.TouchUp(1); });
  rig.Frames(2);
  EXPECT_EQ(rig.CountSound("RightAnswer"), 0);
  EXPECT_TRUE(ShadowObject(1, 1)->activeSelf());
  EXPECT_TRUE(game().isDraging);
  // The first finger takes the star home: one right drop, one pay-out.
  SlideFinger(0, star, starShadow);
  rig.Finger([](Input& in) { in.TouchUp(0); });
  rig.Frames(2);
  EXPECT_EQ(rig.CountSound("RightAnswer"), 1);
  EXPECT_FALSE(ShadowObject(1, 0)->activeSelf());
  EXPECT_EQ(game().CountToComplete, 1);
}

TEST_F(ShadowGame, ALevelEndsOnceAndReplayAndTheLevelPageStartAfresh) {
  Open(3);
  const int before = rig.Score();
  std::vector<Vector2> trays;
  for (int k = 0; k < 3; ++k) trays.push_back(Anchored(Piece(3, k)));
  for (int k = 0; k < 3; ++k) {
    DragOnto(3, k, k);
    EXPECT_EQ(rig.Score(), before + 2 * (k + 1)) << "paid at the drop";
  }
  EXPECT_EQ(rig.CountSound("RightAnswer"), 3);
  EXPECT_EQ(rig.CountLog("Completed"), 1);
  // Win at the drop; the finished level shows for about a second, and the final panel comes in
  // with Win again.
  rig.Seconds(0.8);
  EXPECT_FALSE(rig.FinalPanelOpen());
  EXPECT_EQ(rig.CountSound("Win"), 1);
  EXPECT_EQ(rig.FrameOf("sound", "clip", "Win"), rig.FrameOf("log", "text", "Completed"));
  rig.Seconds(0.4);
  EXPECT_EQ(rig.CountLog("Completed"), 1);
  EXPECT_TRUE(rig.FinalPanelOpen());
  EXPECT_EQ(rig.CountSound("Win"), 2);
  EXPECT_EQ(rig.Score(), before + 6);

  CoinsManager::instance->ReplayMiniGame();
  rig.Frames(2);
  EXPECT_EQ(game().CountToComplete, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Anchored(Piece(3, k)), trays[k]);
    EXPECT_FLOAT_EQ(Piece(3, k)->transform().localScale.x, 0.8f);
    EXPECT_TRUE(ShadowObject(3, k)->activeSelf());
  }
  rig.Seconds(0.4);
  DragOnto(3, 2, 2);
  EXPECT_EQ(rig.CountSound("RightAnswer"), 4) << "a replayed piece can be placed again";
  // Finished again and left at once: no panel follows the child to the level page.
  DragOnto(3, 0, 0);
  DragOnto(3, 1, 1);
  EXPECT_EQ(rig.CountLog("Completed"), 2);

  rig.Script("tap BackToLeveles\n");
  EXPECT_TRUE(game().HomePage->gameObject().activeSelf());
  EXPECT_FALSE(rig.engine().Find("LevelPanel_3"));
  // The buttons pop in again from nothing, each after its own delay.
  rig.Frames(1);
  float smallest = 1;
  for (RectTransform* b : game().LevelesList) smallest = std::min(smallest, b->transform().localScale.x);
  EXPECT_LT(smallest, 0.01f);
  rig.Seconds(0.6);
  for (RectTransform* b : game().LevelesList) EXPECT_FLOAT_EQ(b->transform().localScale.x, 1.0f);
  rig.Seconds(1);
  EXPECT_FALSE(rig.FinalPanelOpen());
}

}  // namespace
}  // namespace cb::test
