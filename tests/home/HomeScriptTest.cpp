// The new user's paths of tests/scripts/, run on the real app: through the welcome panel into the
// book, a picture coloured and found coloured back in its place, and the settings that open for
// a grown-up's year only; a page left and shown again with its pictures; coins spent.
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

// The script's own expectations check the mandalas' pictures; here, the store opens once, and
// only after the gate's second answer.
TEST(HomeScript, APageShownAgainHasItsPicturesAndTheRatingWaitsForTheGate) {
  cb::test::ScratchFolder dir;
  cb::test::RealAppRun run = cb::test::RunAppScript(
      dir, "book-and-gate.txt", {"--clock", "2026-12-24T12:00:00", "--promo-base", "file:///nonexistent-promo/"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Game", "Coloring", "Game"}));
  const auto links = cb::test::EventsOf(run.trace, "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].value("url", ""), "market://details?id=com.crayonbox.colouring");
  int passes = 0;
  for (const auto& line : cb::test::EventsOf(run.trace, "sound"))
    if (line.value("clip", "") == "RightAnswer" && line.value("frame", 0) <= links[0].value("frame", 0)) ++passes;
  EXPECT_EQ(passes, 2);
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
