// The new user's path of tests/scripts/home_book.txt, run on the real app: through the welcome
// panel into the book, a picture coloured and found coloured back in its place, and the
// settings that open for a grown-up's year only.
#include <gtest/gtest.h>

#include "tests/shell/RealAppRun.h"

namespace {

TEST(HomeScript, FromAFreshFolderToAColouredThumbnailAndTheSettings) {
  cb::test::ScratchFolder dir;
  const std::string script = std::string(CRAYONBOX_SOURCE_DIR) + "/tests/scripts/home_book.txt";
  cb::test::RealAppRun run = cb::test::RunRealApp(
      dir, {"--script", script, "--capture-dir", dir / "cap", "--clock", "2026-12-24T12:00:00", "--promo-base",
            "file:///nonexistent-promo/"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Game", "Coloring", "Game"}));
  // Back in the book, the new thumbnail of that very picture is read.
  bool thumbnail = false;
  for (const auto& line : cb::test::EventsOf(run.trace, "request"))
    thumbnail |= line.value("url", "").ends_with("/My%20Works/1_display_2.png") && line.value("result", "") == "success";
  EXPECT_TRUE(thumbnail);
  std::vector<std::string> located;
  for (const auto& line : cb::test::EventsOf(run.trace, "rect")) located.push_back(line.value("name", ""));
  EXPECT_EQ(located, (std::vector<std::string>{"1_Image 2", "SoundButton"}));
}

TEST(HomeScript, APricedPictureIsBoughtOnceAndATooDearOneOpensTheMoreCoinsPanel) {
  cb::test::ScratchFolder dir;
  const std::string script = std::string(CRAYONBOX_SOURCE_DIR) + "/tests/scripts/home_coins.txt";
  cb::test::RealAppRun run = cb::test::RunRealApp(
      dir, {"--script", script, "--capture-dir", dir / "cap", "--promo-base", "file:///nonexistent-promo/"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Game", "Coloring", "Game"}));
  EXPECT_TRUE(run.Logged("Unlocked Image : 0_image_4|")) << "the purchase is stored and read back";
}

}  // namespace
