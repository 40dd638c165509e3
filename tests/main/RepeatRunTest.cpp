// A headless run with a seed repeats itself: the same script run twice from fresh data folders
// gives the same captures byte for byte, also those taken while the book's tiles spin in and
// their pictures are still being read and decoded on other threads.
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(RepeatRun, TheSameSeedGivesTheSameCapturesMidAnimationIncluded) {
  const std::vector<std::string> options = {"--screen", "540x960", "--seed", "7", "--clock", "2026-12-24T12:00:00"};
  test::ScratchFolder first, second;
  ASSERT_EQ(test::RunAppScript(first, "book-spin-in.txt", options).status, 0);
  ASSERT_EQ(test::RunAppScript(second, "book-spin-in.txt", options).status, 0);
  for (const char* name : {"spin_0", "spin_1", "spin_2", "spin_3", "scroll_0", "scroll_1", "page_0", "page_1"}) {
    const std::string file = std::string(name) + ".png";
    const auto a = files::ReadBytes(first / file, 64u << 20), b = files::ReadBytes(second / file, 64u << 20);
    ASSERT_TRUE(a && b) << file;
    EXPECT_TRUE(*a == *b) << file << " differs between the two runs";
  }
  // Caught while the tiles still turn and grow: the first captures are not one still picture.
  EXPECT_NE(files::ReadBytes(first / "spin_0.png", 64u << 20), files::ReadBytes(first / "spin_2.png", 64u << 20));
}

}  // namespace
}  // namespace cb
