// A new user's path through the glow book, as the real app runs it headless from a fresh data
// folder (tests/scripts/glow.txt): the mode page, the glow book, a picture, strokes in each
// colour mode, undo, save and share, back to the book. The saved picture shows the strokes and
// none of the controls.
#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(GlowRun, FromTheBookToNeonStrokesSavedWithoutTheControlsAndBack) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "glow.txt", {"--screen", "1080x1920", "--clock", "2026-12-24T10:00:00"});
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> scenes = run.Scenes();
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()), (std::vector<std::string>{"Game", "Glow", "Game"}));

  const auto gallery = test::EventsOf(run.trace, "gallery");
  ASSERT_EQ(gallery.size(), 1u);
  EXPECT_EQ(gallery[0].value("album", ""), "My Art");
  EXPECT_EQ(test::EventsOf(run.trace, "share").size(), 1u);

  PngDecodeResult saved = LoadPng(gallery[0].value("path", ""));
  ASSERT_TRUE(saved.texture);
  const Texture& shot = *saved.texture;
  ASSERT_EQ(shot.width(), 1080);
  ASSERT_EQ(shot.height(), 1920);
  // Strokes: white cores and coloured light across the picture.
  int lit = 0, coloured = 0;
  for (int y = 300; y < 1700; y += 4)
    for (int x = 0; x < 1080; x += 4) {
      const Color32 p = shot.GetPixel(x, y);
      lit += std::min({p.r, p.g, p.b}) > 230;
      coloured += std::max({p.r, p.g, p.b}) > 180 && std::min({p.r, p.g, p.b}) < 90;
    }
  EXPECT_GT(lit, 500);
  EXPECT_GT(coloured, 500);
  // Where the swatch strip and the top bar are on the screen, only the dark page.
  for (int x = 0; x < 1080; x += 3)
    for (int y : {20, 60, 100, 140, 1800, 1850, 1890}) {
      const Color32 p = shot.GetPixel(x, y);
      ASSERT_LT(std::max({p.r, p.g, p.b}), 60) << x << "," << y;
    }
}

}  // namespace
}  // namespace cb
