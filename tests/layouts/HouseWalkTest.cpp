// A new user's first start through the scenes the wiring tables cover (tests/scripts/
// house-walk.txt): home, the book, a picture coloured and finished, and back home with it kept.
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(HouseWalk, AFirstColouringGoesHomeWithThePictureKept) {
  test::ScratchFolder dir;
  // The script taps screen positions of the full-size screen.
  test::RealAppRun run = test::RunAppScript(dir, "house-walk.txt", {"--screen", "1080x1920", "--clock", "2030-05-01T10:00:00"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Game", "Coloring", "Game"}));
  EXPECT_GE(files::ListFiles(dir / "data-dir/cache/My Works", "*").size(), 1u);
  EXPECT_TRUE(files::Exists(dir / "5-back-home.png"));
}

}  // namespace
}  // namespace cb
