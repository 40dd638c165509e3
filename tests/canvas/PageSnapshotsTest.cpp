#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/canvas/PageSnapshots.h"

namespace {

using cb::Color32;

// A page of noise, so that no tile is of one colour by chance.
void Noise(cb::Texture& page, uint32_t seed) {
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      page.row(y)[x] = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                        static_cast<uint8_t>(seed >> 8), 255};
    }
  page.Apply();
}

void PaintRect(cb::Texture& page, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) page.row(y)[x] = c;
  page.MarkChanged(y0, y1);
}

std::vector<Color32> Pixels(const cb::Texture& page) { return page.GetPixels32(); }

// Edits of every kind a page sees between snapshots, on a page whose sides are not whole tiles.
TEST(PageSnapshots, EveryStepOfARingThatWrapsComesBackExactly) {
  cb::Texture page(150, 70);
  Noise(page, 1);
  const std::vector<std::function<void()>> edits = {
      [&] { PaintRect(page, 10, 5, 140, 20, {255, 0, 0, 255}); },        // a stroke's band
      [&] { PaintRect(page, 149, 69, 150, 70, {0, 0, 255, 255}); },      // the last pixel, in an edge tile
      [&] { Noise(page, 7); },                                           // the whole page (a fill)
      [&] { PaintRect(page, 0, 0, 150, 70, {0, 0, 0, 0}); },             // cleared: all tiles of one colour
      [&] { PaintRect(page, 60, 30, 70, 40, {9, 9, 9, 255}); },          // a sticker
      [&] { PaintRect(page, 0, 64, 150, 66, {1, 2, 3, 4}); },            // rows of the top tile row only
  };
  PageSnapshots ring(150, 70, 4);
  std::vector<std::vector<Color32>> expected;
  ring.Take(0, page);
  expected.push_back(Pixels(page));
  for (size_t k = 0; k < edits.size(); ++k) {
    edits[k]();
    ring.Take(static_cast<int>((k + 1) % 4), page);
    expected.push_back(Pixels(page));
  }
  // Back through the four steps the ring still holds, newest first.
  const int newest = static_cast<int>(edits.size());
  for (int step = newest - 1; step > newest - 4; --step) {
    ASSERT_TRUE(ring.Restore(step % 4, page));
    EXPECT_EQ(Pixels(page), expected[step]) << "step " << step;
  }
  // And out of order, to a later step and back again.
  for (int step : {newest, newest - 3, newest - 1}) {
    ASSERT_TRUE(ring.Restore(step % 4, page));
    EXPECT_EQ(Pixels(page), expected[step]) << "step " << step;
  }
}

TEST(PageSnapshotsSharing, AChangeCostsTheTilesItTouchedAndAPlainPageAlmostNothing) {
  cb::Texture page(640, 640);
  Noise(page, 3);
  PageSnapshots ring(640, 640, 10);
  ring.Take(0, page);
  const size_t tileBytes = 64 * 64 * sizeof(Color32);
  const size_t full = ring.BytesHeld();
  EXPECT_GE(full, 100 * tileBytes);
  // A 10×10 patch across the corner of four tiles.
  PaintRect(page, 60, 60, 70, 70, {255, 255, 255, 255});
  ring.Take(1, page);
  EXPECT_GE(ring.BytesHeld() - full, 4 * tileBytes);
  EXPECT_LT(ring.BytesHeld() - full, 5 * tileBytes);
  // Rows marked as changed whose pixels came out the same share their tiles too.
  page.MarkChanged(0, 640);
  const size_t before = ring.BytesHeld();
  ring.Take(2, page);
  EXPECT_LT(ring.BytesHeld() - before, tileBytes);

  cb::Texture plain(640, 640);
  plain.Fill({255, 255, 255, 255});
  PageSnapshots plainRing(640, 640, 10);
  plainRing.Take(0, plain);
  EXPECT_LT(plainRing.BytesHeld(), tileBytes);
}

// What the ring is told a copy could add is never less than the copy adds, and for a small
// change only the tiles it touched: room is made from that before the copy.
TEST(PageSnapshotsSharing, TheMostACopyCouldAddCoversWhatItAdds) {
  cb::Texture page(300, 200);
  Noise(page, 9);
  PageSnapshots ring(300, 200, 6);
  const size_t tileBytes = 64 * 64 * sizeof(Color32);
  const size_t wholePage = 5 * 4 * tileBytes;
  EXPECT_GE(ring.MostAddedByTake(page), wholePage);  // nothing copied yet: all of it
  ring.Take(0, page);
  const struct {
    const char* what;
    std::function<void()> change;
    size_t most;  // what the ring may be told at most
  } cases[] = {
      {"a dab inside one tile", [&] { for (int y = 70; y < 75; ++y) for (int x = 70; x < 75; ++x) page.row(y)[x] = {1, 2, 3, 255}; page.MarkChanged(cb::RectInt{70, 70, 5, 5}); }, 2 * tileBytes},
      {"a patch on four tiles' corner", [&] { PaintRect(page, 60, 60, 70, 70, {255, 255, 255, 255}); }, 5 * 5 * tileBytes},
      {"nothing", [] {}, 0},
      {"the whole page", [&] { Noise(page, 10); }, 2 * wholePage},
  };
  int slot = 1;
  for (const auto& c : cases) {
    c.change();
    const size_t told = ring.MostAddedByTake(page), before = ring.BytesHeld();
    ring.Take(slot++ % 6, page);
    EXPECT_GE(told + before, ring.BytesHeld()) << c.what;
    EXPECT_LE(told, c.most) << c.what;
  }
}

TEST(PageSnapshotsRestore, PaintAfterTheLastSnapshotIsUndoneTooAndTheWrittenRowsAreMarked) {
  cb::Texture page(200, 200);
  Noise(page, 5);
  PageSnapshots ring(200, 200, 3);
  ring.Take(0, page);
  const auto clean = Pixels(page);
  PaintRect(page, 10, 130, 20, 140, {1, 1, 1, 255});
  ring.Take(1, page);
  // Paint whose snapshot never came (the page left before the next frame).
  PaintRect(page, 150, 10, 190, 30, {2, 2, 2, 255});
  const uint64_t version = page.version();
  ASSERT_TRUE(ring.Restore(0, page));
  EXPECT_EQ(Pixels(page), clean);
  int y0 = 0, y1 = 0;
  ASSERT_TRUE(page.ChangedRowsSince(version, y0, y1));
  EXPECT_LE(y0, 10);
  EXPECT_GE(y1, 140);
}

TEST(PageSnapshotsRestore, AnEmptySlotOrAPageOfAnotherSizeIsLeftAlone) {
  cb::Texture page(100, 100), other(90, 100);
  Noise(page, 9);
  Noise(other, 11);
  PageSnapshots ring(100, 100, 3);
  ring.Take(0, other);  // refused: nothing taken
  const auto pixels = Pixels(page);
  EXPECT_FALSE(ring.Restore(0, page));
  EXPECT_FALSE(ring.Restore(2, page));
  EXPECT_FALSE(ring.Restore(7, page));
  ring.Take(0, page);
  EXPECT_FALSE(ring.Restore(0, other));
  EXPECT_EQ(Pixels(page), pixels);
  EXPECT_EQ(PageSnapshots().slots(), 0);
}

}  // namespace
