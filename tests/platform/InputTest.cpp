/*
 * Checks which position counts as the pointer while a mouse and two fingers are all in play.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

TEST(Input, PointerIsTheFirstFingerWhileOneIsDownElseTheMouse) {
  Input input;
  input.MouseMove({5, 6});
  EXPECT_EQ(input.pointerPosition(), (Vector2{5, 6}));
  input.TouchDown(7, {10, 20});
  input.TouchDown(8, {30, 40});
  EXPECT_EQ(input.pointerPosition(), (Vector2{10, 20}));
  input.TouchUp(7);
  input.TouchUp(8);
  // The mouse position is expected back once a new frame begins.
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), (Vector2{5, 6}));
}

}  // namespace
}  // namespace cb
