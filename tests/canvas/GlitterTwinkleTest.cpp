// A twinkle step marks only the tiles whose glitter changes brightness, on the display's marks
// texture and never on the paint itself: two patches of glitter far apart give two small marks
// (not what lies between), a patch painted over stops being marked, and a step in which no
// group changes marks nothing.
#include <gtest/gtest.h>

#include <vector>

#include "app/canvas/DisplayShader.h"
#include "app/canvas/GlitterTwinkle.h"

namespace cb {
namespace {

// Marks in group `group` over the square (x, y, side) of an opaque page.
void Glitter(Texture& page, int x, int y, int side, int group) {
  for (int j = y; j < y + side; ++j)
    for (int i = x; i < x + side; i += 3) page.row(j)[i].a = static_cast<uint8_t>(255 - group);
}

std::vector<RectInt> MarksSince(const Texture& page, uint64_t version) {
  std::vector<RectInt> marks;
  EXPECT_TRUE(page.ForEachChangeSince(version, [&](RectInt r) { marks.push_back(r); }));
  return marks;
}

// Whether group `group` looks different at shimmer `to` than at `from`.
bool Changes(float from, float to, int group) {
  int a[9], b[9];
  DisplayShader::Lifts(from, a);
  DisplayShader::Lifts(to, b);
  return a[group] != b[group];
}

TEST(GlitterTwinkle, MarksOnlyTheTilesWhoseGlitterChanges) {
  Texture page(640, 960);
  page.Fill({200, 120, 40, 255});
  Glitter(page, 10, 10, 40, 3);      // bottom left
  Glitter(page, 580, 900, 40, 3);    // top right
  page.Apply();
  // A pair of steps at which group 3 changes.
  float from = 1, to = 1;
  for (int k = 1; k < 24 && !Changes(from, to, 3); ++k) {
    from = 1 + (k - 1) / 24.0f;
    to = 1 + k / 24.0f;
  }
  ASSERT_TRUE(Changes(from, to, 3));

  GlitterTwinkle twinkle;
  Texture marked(640, 960, TextureFormat::Alpha8);
  const uint64_t before = marked.version(), paintBefore = page.version();
  twinkle.Step(page, marked, from, to);
  EXPECT_EQ(twinkle.GlitterTiles(), 2);
  EXPECT_EQ(page.version(), paintBefore);
  const std::vector<RectInt> marks = MarksSince(marked, before);
  ASSERT_EQ(marks.size(), 2u);
  int64_t area = 0;
  for (const RectInt& r : marks) {
    area += static_cast<int64_t>(r.width) * r.height;
    EXPECT_LE(r.width, 2 * GlitterTwinkle::kTile);
    EXPECT_LE(r.height, 2 * GlitterTwinkle::kTile);
  }
  EXPECT_LE(area, 2 * 4 * GlitterTwinkle::kTile * GlitterTwinkle::kTile);

  // The top patch painted over with plain colour: only the bottom one is marked from now on.
  for (int j = 900; j < 940; ++j)
    for (int i = 580; i < 620; ++i) page.row(j)[i] = {10, 10, 200, 255};
  page.MarkChanged({580, 900, 40, 40});
  const uint64_t painted = marked.version();
  twinkle.Step(page, marked, from, to);
  const std::vector<RectInt> after = MarksSince(marked, painted);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_LT(after[0].y, 100);

  // A step that changes no group's brightness marks nothing.
  const uint64_t still = marked.version();
  twinkle.Step(page, marked, to, to);
  EXPECT_TRUE(MarksSince(marked, still).empty());
}

}  // namespace
}  // namespace cb
