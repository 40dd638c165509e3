/*
 * Checks which pixels a flood fill selects by drawing small pages as text, filling from a seed
 * point and turning the mask back into text. Fill chains these steps for most tests. The tests
 * that need other colours or several searches on one FloodFill call it directly. Seeds count from
 * the bottom left, while the text lists the top row first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/canvas/FloodFill.h"

namespace {

using cb::Color32;

// A page drawn with characters, top row first: '#' is a black line, '.' white paper.
struct Page {
  int w, h;
  std::vector<Color32> pixels;
};

// Needs at least one row, and every row as long as the first, which sets the width.
Page Draw(const std::vector<std::string>& rows) {
  Page p{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  p.pixels.resize(static_cast<size_t>(p.w) * p.h);
  for (int r = 0; r < p.h; ++r)
    for (int x = 0; x < p.w; ++x) {
      int y = p.h - 1 - r;  // row 0 is the bottom
      p.pixels[y * p.w + x] = rows[r][x] == '#' ? Color32{0, 0, 0, 255} : Color32{255, 255, 255, 255};
    }
  return p;
}

// Walks from the highest y down, undoing the flip made in Draw. Only opaque white becomes 'o'.
std::vector<std::string> Picture(const std::vector<Color32>& mask, int w, int h) {
  std::vector<std::string> rows;
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += mask[y * w + x] == Color32{255, 255, 255, 255} ? 'o' : '-';
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Fill(const std::vector<std::string>& rows, float x, float y, float tollerance = 100) {
  Page p = Draw(rows);
  FloodFill fill(p.pixels, {p.w, p.h}, tollerance, cb::Color::White());
  auto mask = fill.FillMask({x, y});
  EXPECT_EQ(mask.size(), p.pixels.size());
  // Picture would show a half-tone as '-', so stray values have to be caught here.
  for (const Color32& c : mask) EXPECT_TRUE(c == (Color32{255, 255, 255, 255}) || c == (Color32{0, 0, 0, 0}));
  return Picture(mask, p.w, p.h);
}

const std::vector<std::string> kBox = {
    "........",
    ".####...",
    ".#..#...",
    ".#..#...",
    ".####...",
    "........",
};

TEST(FloodFillTest, InsideARegionStopsAtItsLines) {
  EXPECT_EQ(Fill(kBox, 2, 2), (std::vector<std::string>{
                                  "--------",
                                  "--------",
                                  "--oo----",
                                  "--oo----",
                                  "--------",
                                  "--------",
                              }));
}

TEST(FloodFillTest, TheBackgroundReachesEveryEdgeOfThePage) {
  const std::vector<std::string> background = {
      "oooooooo",
      "o----ooo",
      "o----ooo",
      "o----ooo",
      "o----ooo",
      "oooooooo",
  };
  EXPECT_EQ(Fill(kBox, 0, 0), background);  // column 0 and row 0 included
  EXPECT_EQ(Fill(kBox, 7, 5), background);  // column W-1 and row H-1 included
}

TEST(FloodFillTest, ATapOnALineGivesAnEmptyMask) {
  auto mask = Fill(kBox, 1, 1);
  for (auto& row : mask) EXPECT_EQ(row, "--------");
}

// The seed's left and upper neighbours are lines; the white pixel at (1, 1) touches it only
// diagonally.
TEST(FloodFillTest, CornersDoNotConnect) {
  const std::vector<std::string> diagonal = {
      "..#",
      "..#",
      "##.",
  };
  EXPECT_EQ(Fill(diagonal, 2, 0), (std::vector<std::string>{"---", "---", "--o"}));
}

// No channel is below 0, so even black counts as light and the fill crosses the lines.
TEST(FloodFillTest, ZeroThresholdMakesEveryPixelLight) {
  for (auto& row : Fill(kBox, 2, 2, 0)) EXPECT_EQ(row, "oooooooo");
}

TEST(FloodFillTest, WallNeedsAllThreeChannelsDark) {
  // A pure red line is light in its red channel, so it is not a wall.
  std::vector<Color32> px(3 * 1, Color32{255, 255, 255, 255});
  px[1] = {200, 0, 0, 255};
  FloodFill fill(px, {3, 1}, 100, cb::Color::White());
  auto mask = fill.FillMask({0, 0});
  EXPECT_EQ(mask[2], (Color32{255, 255, 255, 255}));
  // Each channel is one below the threshold of 100, and a one-row page offers no way round.
  px[1] = {99, 99, 99, 255};
  FloodFill walled(px, {3, 1}, 100, cb::Color::White());
  EXPECT_EQ(walled.FillMask({0, 0})[2], (Color32{0, 0, 0, 0}));
}

TEST(FloodFillTest, SeedIsTruncatedAndEachSearchReturnsANewArray) {
  Page p = Draw(kBox);
  FloodFill fill(p.pixels, {p.w, p.h}, 100, cb::Color::White());
  auto inside = fill.FillMask({2.9f, 2.9f});
  // Truncation gives (3, 3), inside the box; rounding 3.5 up to row 4 would hit its top line.
  auto again = fill.FillMask({3.1f, 3.5f});
  EXPECT_EQ(inside, again);
  auto outside = fill.FillMask({0.5f, 0.5f});
  EXPECT_NE(inside, outside);
  // Read after the outside search, this shows that the earlier mask was not overwritten.
  EXPECT_EQ(inside[2 * p.w + 2], (Color32{255, 255, 255, 255}));
}

}  // namespace
