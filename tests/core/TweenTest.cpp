/*
 * Starts tweens on a transform, runs engine frames and checks the values and callbacks they leave.
 * A tween changes its property as frames run, while a kill that completes applies the end value at
 * once. A second tween of the same property displaces the first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::OutQuad, Ease::Linear, Ease::OutBack, Ease::Flash, Ease::InOutQuad}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
  }
  // Out-quad is 1 - (1 - x)², so x = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

class TweenTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = test::MakeEngine();
  GameObject* object = engine->CreateObject("o");
  // Refers into the object, so it must not be read once the object is destroyed.
  Transform& t = object->transform();
};

TEST_F(TweenTest, ReachesItsEndValueOnTimeAndCallsBack) {
  int completed = 0;
  engine->tweens.MoveLocal(t, {100, 50, 0}, 0.2f).OnComplete([&] { ++completed; });
  engine->RunFor(0.1);
  EXPECT_GT(t.localPosition.x, 50);  // out-quad is past halfway at half time
  EXPECT_LT(t.localPosition.x, 100);
  engine->RunFor(0.1);
  // Compared exactly: the last step has to store the given end value, not a rounded step close to
  // it.
  EXPECT_EQ(t.localPosition, (Vector3{100, 50, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine->tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItBegins) {
  engine->tweens.Scale(t, 0.0f, 0.1f).SetDelay(0.2f).SetEase(Ease::Linear);
  t.localScale = {3, 3, 3};  // read when the delay is over, not when made
  engine->RunFor(0.2);
  // A whole frame of this tween moves the scale by 3 × (1/60) / 0.1 = 0.5, so the tolerance allows
  // less than one frame of progress.
  EXPECT_NEAR(t.localScale.x, 3, 0.35);
  engine->RunFor(0.11);
  EXPECT_EQ(t.localScale, (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheOld) {
  int firstCompleted = 0;
  engine->tweens.MoveLocal(t, {100, 0, 0}, 0.2f).OnComplete([&] { ++firstCompleted; });
  engine->RunFor(0.05);
  engine->tweens.MoveLocal(t, {-10, 0, 0}, 0.1f);
  engine->tweens.RotateZ(t, 90, 0.1f);  // another property runs alongside
  engine->RunFor(0.3);
  EXPECT_EQ(t.localPosition.x, -10);
  EXPECT_EQ(t.localRotationZ, 90);
  // A replaced tween is dropped without its completion callback.
  EXPECT_EQ(firstCompleted, 0);
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargets) {
  int completed = 0;
  engine->tweens.MoveLocal(t, {100, 0, 0}, 0.2f).OnComplete([&] { ++completed; });
  engine->tweens.Kill(*object, /*complete=*/true);
  EXPECT_EQ(t.localPosition.x, 100);
  EXPECT_EQ(completed, 1);
  engine->tweens.MoveLocal(t, {0, 0, 0}, 0.2f);
  engine->Destroy(object);
  engine->RunFor(0.3);  // the tween of a destroyed object stops without touching it
  EXPECT_EQ(engine->tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
  t.localScale = {1, 1, 1};
  bool moved = false;
  engine->tweens.ShakeScale(t, 0.3f, 0.4f, 10, 90, true);
  // Looks at every frame, because a shake may pass through 1 on any single one.
  for (int i = 0; i < 10; ++i) {
    engine->RunFrame();
    if (t.localScale.x != 1 || t.localScale.y != 1) moved = true;
  }
  engine->RunFor(0.3);
  EXPECT_TRUE(moved);
  EXPECT_NEAR(t.localScale.x, 1, 1e-5);
  EXPECT_NEAR(t.localScale.y, 1, 1e-5);
}

}  // namespace
}  // namespace cb
