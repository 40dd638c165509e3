// A child's mistakes taken back, as the real app runs tests/scripts/take-back.txt from a fresh
// install on a phone-sized screen: the scribble undone, redone and rubbed out, so the stored cow
// shows paper where it was and red round it, and nothing of its green; the zoom and palette taps,
// a long glow scribble taken back with one undo, and the finished house shown before its final
// panel (the script's own expectations check those).
#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(TakeBackRun, AMistakeUndoneRedoneAndRubbedOutLeavesPaperWhereItWas) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "take-back.txt", {"--screen", "540x960"});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.Reached("Glow"));
  EXPECT_TRUE(run.Reached("Coloting By Numbers"));
  PngDecodeResult stored = LoadPng(dir / "data-dir/cache/My Works/0_image_5.png");
  ASSERT_TRUE(stored) << stored.error;
  // Along the scribble's path (screen (215, 500) to (300, 520)) the paper; beside it the body's red.
  const Texture& cow = *stored.texture;
  for (int x : {470, 514, 560}) {
    EXPECT_EQ(cow.GetPixel(x, 2 * (500 + (x / 2 - 215) * 20 / 85 - 125)), (Color32{255, 255, 255, 255})) << x;
  }
  EXPECT_EQ(cow.GetPixel(514, 700), (Color32{237, 46, 46, 255}));
  int green = 0;
  for (int y = 0; y < cow.height(); ++y)
    for (int x = 0; x < cow.width(); ++x) {
      const Color32 c = cow.GetPixel(x, y);
      green += c.g > c.r + 40 && c.g > c.b + 40;
    }
  EXPECT_EQ(green, 0);
  int sounds = 0;
  for (const auto& e : test::EventsOf(run.trace, "sound")) sounds += e.value("clip", "") == "Undo";
  EXPECT_GE(sounds, 3) << "undo, redo and the eraser";
  int gameOver = 0;
  for (const std::string& line : run.Logs()) gameOver += line == "Game Over";
  EXPECT_EQ(gameOver, 1);
}

}  // namespace
}  // namespace cb
