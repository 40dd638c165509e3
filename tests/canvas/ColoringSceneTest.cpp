// The colouring scene end to end, in this process: the real layout on a real page of the content
// pack, the painter's handlers called as the drawing area's pointer events call them, and the
// paint target read back after the frame that draws. Each test opens its page once (start-up
// costs frames) and walks through a group of related cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include <set>

#include "app/canvas/SelectColor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/canvas/ColoringPage.h"
#include "tests/canvas/PageSpots.h"
#include "tests/platform/TraceLines.h"

namespace cb {
namespace {

using test::ColoringPage;
using namespace test::spots;

size_t SoundsPlayed(const ColoringPage& page) { return test::EventsOf(test::ReadTrace(page.tracePath()), "sound").size(); }

TEST(ColoringScene, FillTouchesExactlyTheTappedRegionAndSearchesOnlyWhenItMust) {
  ColoringPage page(kCow[0], kCow[1]);
  // Before the page is ready a touch does nothing at all.
  ASSERT_TRUE(page.RunUntil([] { return DrawManager::instance != nullptr; }));
  DrawManager& early = page.painter();
  ASSERT_FALSE(early.StarDrawing);
  early.MouseDown({540, 1000});
  early.MouseUp({540, 1000});
  EXPECT_FALSE(early._MaskPixels.has_value());
  EXPECT_EQ(page.renderer().QueuedMeshCount(), 0u);
  EXPECT_EQ(early.CurrentOrder, -1);

  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  ASSERT_EQ(dm.TextureDimensions, Vector2Int(1080, 1500));
  Spots spots = FindSpots(dm, 20);
  ASSERT_GE(spots.inner.x, 0);
  ASSERT_GE(spots.line.x, 0);

  // A tap on a line finds an empty region and changes nothing.
  std::vector<Color32> before = Pixels(*dm.DrawRenderer);
  Tap(page, spots.line);
  page.Frames(2);
  EXPECT_EQ(Count(*dm._MaskPixels), 0u);
  EXPECT_EQ(Pixels(*dm.DrawRenderer), before);

  // A tap inside a region fills all of it with the colour and nothing else.
  dm._color = {0.2f, 0.6f, 0.9f, 1};
  const Color32 colour = Color32::From(dm._color);
  std::vector<Color32> region = RegionOf(dm, spots.inner.x, spots.inner.y);
  ASSERT_GT(Count(region), 100u);
  uint64_t uploads = dm._FinalTex->version();
  Tap(page, spots.inner);
  EXPECT_EQ(dm._FinalTex->version(), uploads + 1);
  // The mask is one byte a pixel: 255 exactly where the region is.
  EXPECT_EQ(dm._FinalTex->format(), TextureFormat::Alpha8);
  EXPECT_TRUE(std::equal(dm._MaskPixels->begin(), dm._MaskPixels->end(), region.begin(), region.end(),
                         [](uint8_t m, Color32 r) { return m == (r.r == 255 ? 255 : 0); }));
  std::vector<Color32> after = Pixels(*dm.DrawRenderer);
  size_t wrong = 0;
  for (size_t i = 0; i < after.size(); ++i) wrong += InRegion(region, i) ? !(after[i] == colour) : !(after[i] == before[i]);
  EXPECT_EQ(wrong, 0u);

  // Caches: a second tap in the same region, then background → inner → background.
  Tap(page, {spots.inner.x + 3, spots.inner.y + 2});
  EXPECT_EQ(dm._FinalTex->version(), uploads + 1);
  Tap(page, {1, 1});
  ASSERT_TRUE(dm._TestTex);
  Tap(page, spots.inner);
  EXPECT_EQ(dm._FinalTex->version(), uploads + 3);
  Tap(page, {2, 2});
  EXPECT_EQ(dm._FinalTex->version(), uploads + 3);
  EXPECT_EQ(dm._blitMaterial->GetTexture("_MaskTex"), dm._TestTex);
}

TEST(ColoringScene, StrokesSpaceTheirDabsEvenlyAndStayInTheirRegion) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Renderer& renderer = page.renderer();
  dm.Brush(true);
  ASSERT_EQ(dm._BrushSize, 70);
  Spots spots = FindSpots(dm, 90);
  ASSERT_GE(spots.background.x, 0);
  const int w = dm.TextureDimensions.x;

  // A tap without movement: one dab, centred on the touch.
  const Vector2Int p = spots.background;
  std::vector<Color32> before = Pixels(*dm.DrawRenderer);
  dm.MouseDown(page.ScreenOf(p.x, p.y));
  EXPECT_EQ(renderer.QueuedMeshCount(), 1u);
  page.Frames(1);
  std::vector<Color32> after = Pixels(*dm.DrawRenderer);
  int x0 = w, x1 = -1, y0 = dm.TextureDimensions.y, y1 = -1;
  for (size_t i = 0; i < after.size(); ++i)
    if (!(after[i] == before[i])) {
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  EXPECT_NEAR((x0 + x1) / 2.0, p.x, 1.0);
  EXPECT_NEAR((y0 + y1) / 2.0, p.y, 1.0);
  EXPECT_LE(x1 - x0 + 1, 70);
  EXPECT_GE(x1 - x0 + 1, 60);

  // A held finger adds nothing; three samples after the touch draw nothing more; the fourth
  // draws the segment p1 → p2, joined in a straight run to the touch-down point.
  const Vector3 start = page.WorldOf(p.x, p.y);
  for (int i = 0; i < 5; ++i) {
    dm.MouseDrag(page.ScreenOf(p.x, p.y));
    EXPECT_EQ(renderer.QueuedMeshCount(), 0u);
  }
  dm.EndLine();
  dm.MouseDown(page.ScreenOf(p.x, p.y));
  page.Frames(1);
  for (int k = 1; k <= 3; ++k) {
    dm.MouseDrag(page.ScreenOf(p.x + 30 * k, p.y));
    EXPECT_EQ(renderer.QueuedMeshCount(), 0u) << "sample " << k;
  }
  dm.MouseDrag(page.ScreenOf(p.x + 120, p.y));
  const size_t joined = renderer.QueuedMeshCount();
  EXPECT_GE(joined, 28u);  // from the touch to just short of p2, 90 px away, every 3 px
  EXPECT_LE(joined, 30u);
  EXPECT_NEAR(dm.LastDraw.x, start.x + 3.0f * joined, 0.05f);
  EXPECT_NEAR(dm.LastDraw.y, start.y, 0.05f);
  dm.EndLine();
  page.Frames(1);

  // Slow and fast drags of one path: every frame's dabs lie `spacing` apart along it.
  for (int samples : {60, 6}) {
    SCOPED_TRACE(samples);
    const Vector2Int a{p.x, p.y}, b{p.x + 400, p.y + 30};
    dm.MouseDown(page.ScreenOf(a.x, a.y));
    page.Frames(1);
    Vector3 last = dm.LastDraw;
    size_t total = 0;
    for (int k = 1; k <= samples; ++k) {
      const float t = static_cast<float>(k) / samples;
      dm.MouseDrag(page.ScreenOf(a.x + static_cast<int>((b.x - a.x) * t), a.y + static_cast<int>((b.y - a.y) * t)));
      const size_t n = renderer.QueuedMeshCount();
      if (n > 0) {
        EXPECT_NEAR(Vector3::Distance(dm.LastDraw, last), dm.spacing * n, 0.02f * n + 0.05f);
      }
      last = dm.LastDraw;
      total += n;
      page.Frames(1);
    }
    dm.EndLine();
    EXPECT_GT(total, 0u);
  }

  // A stroke across the picture's lines paints only the region where it began.
  std::vector<Color32> region = RegionOf(dm, p.x, p.y);
  before = Pixels(*dm.DrawRenderer);
  dm._color = {0.9f, 0.1f, 0.5f, 1};
  dm.MouseDown(page.ScreenOf(p.x, p.y));
  for (int k = 1; k <= 24; ++k) {
    dm.MouseDrag(page.ScreenOf(p.x + 36 * k, p.y + 25 * k));
    page.Frames(1);
  }
  dm.EndLine();
  after = Pixels(*dm.DrawRenderer);
  size_t outside = 0, changed = 0;
  for (size_t i = 0; i < after.size(); ++i)
    if (!(after[i] == before[i])) ++changed, outside += !InRegion(region, i);
  EXPECT_GT(changed, 1000u);
  EXPECT_EQ(outside, 0u);
}

TEST(ColoringScene, ToolsColoursBrushSizesAndStickers) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Material& paint = *dm._blitMaterial;

  // Brush sizes cycle 70 → 25 → 40 → 70 with the brush; fill and sticker leave them alone.
  dm.Brush(true);
  for (int expected : {25, 40, 70, 25}) {
    dm.SizeValue();
    EXPECT_EQ(dm._BrushSize, expected);
    int k = expected == 25 ? 0 : expected == 40 ? 1 : 2;
    EXPECT_TRUE(dm.BrushSizePanel->gameObject().child(k)->GetComponent<Toggle>()->isOn());
  }
  for (auto choose : {&DrawManager::Fill, &DrawManager::StickerMode}) {
    (dm.*choose)(true);
    dm.SizeValue();
    EXPECT_EQ(dm._BrushSize, 25);
  }

  // Pressing the active tool again plays no sound; each new tool plays one.
  dm.Brush(true);
  page.Frames(1);
  size_t sounds = SoundsPlayed(page);
  dm.Brush(true);
  page.Frames(1);
  EXPECT_EQ(SoundsPlayed(page), sounds);
  dm.Fill(true);
  page.Frames(1);
  EXPECT_EQ(SoundsPlayed(page), sounds + 1);

  // The pattern brush keeps the last "_PaintMode": 1 after the fill, 0 after the brush.
  struct Case {
    void (DrawManager::*from)(bool);
    float paintMode;
  };
  for (Case c : {Case{&DrawManager::Fill, 1}, Case{&DrawManager::Brush, 0}}) {
    (dm.*c.from)(true);
    dm.PatternMode(true);
    EXPECT_EQ(paint.GetFloat("_PaintMode"), c.paintMode);
    EXPECT_EQ(paint.GetFloat("_PlayMode"), 4);
  }

  // Glitter: every choice gets a whole "_Rotation" in [0, 380), and they vary.
  dm.Brush(true);
  SelectColor* glitter = nullptr;
  for (auto& child : dm.ColorsParent->children())
    if (auto* swatch = child->GetComponent<SelectColor>(); swatch && swatch->isGlitter && !glitter) glitter = swatch;
  ASSERT_TRUE(glitter);
  std::set<float> rotations;
  for (int i = 0; i < 12; ++i) {
    glitter->OnClick();
    const float r = paint.GetFloat("_Rotation");
    EXPECT_EQ(r, std::floor(r));
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 380);
    rotations.insert(r);
  }
  EXPECT_GT(rotations.size(), 1u);
  EXPECT_EQ(paint.GetFloat("_PlayMode"), 0);

  // A sticker stamped across a line is cut at the touched region's edge.
  dm.StickerMode(true);
  ASSERT_TRUE(paint.GetTexture("_StickerTex"));
  const int w = dm.TextureDimensions.x, side = dm.StickerSize * dm.StickerSize;
  Spots spots = FindSpots(dm, 8);
  ASSERT_GE(spots.line.x, 0);
  // Just beside a line, on its light side.
  FloodFill finder(dm._MaskTex->GetPixels32(), dm.TextureDimensions, dm._Tollerance, Color::White());
  Vector2Int at = spots.line;
  while (at.x > 0 && !finder.CheckPixel(at.y * w + at.x)) --at.x;
  at.x -= 2;
  std::vector<Color32> region = RegionOf(dm, at.x, at.y);
  ASSERT_GT(Count(region), 0u);
  std::vector<Color32> before = Pixels(*dm.DrawRenderer);
  Tap(page, at);
  page.Frames(2);
  std::vector<Color32> after = Pixels(*dm.DrawRenderer);
  size_t changed = 0, outside = 0, beyondSquare = 0;
  for (size_t i = 0; i < after.size(); ++i)
    if (!(after[i] == before[i])) {
      ++changed;
      outside += !InRegion(region, i);
      beyondSquare += std::abs(static_cast<int>(i % w) - at.x) > side / 2 + 1 ||
                      std::abs(static_cast<int>(i / w) - at.y) > side / 2 + 1;
    }
  EXPECT_GT(changed, 0u);
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(beyondSquare, 0u);
}

TEST(ColoringScene, UndoFollowsTheRingAndTheTrashStartsOver) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Button& undoButton = *dm.UndoButton->GetComponent<Button>();
  Spots spots = FindSpots(dm, 10);
  ASSERT_GE(spots.inner.x, 0);
  const Vector2Int at = spots.inner;
  auto shown = [&] { return dm.DrawRenderer->GetPixel(at.x, at.y); };
  auto colourOf = [](int change) { return Color{change / 16.0f, 0.5f, 1 - change / 16.0f, 1}; };
  auto change = [&](int k) {
    dm._color = colourOf(k);
    Tap(page, at);
    page.Frames(2);
  };
  auto undo = [&] {
    dm.Undo();
    page.Frames(1);
  };
  const Color32 clean = shown();

  EXPECT_EQ(dm.CurrentOrder, 0);
  EXPECT_EQ(dm.Undocount, 0);
  EXPECT_FALSE(undoButton.interactable);
  for (int k = 1; k <= 3; ++k) change(k);
  EXPECT_EQ(dm.CurrentOrder, 3);
  EXPECT_EQ(dm.Undocount, 3);
  EXPECT_TRUE(undoButton.interactable);
  undo();
  EXPECT_EQ(dm.CurrentOrder, 2);
  EXPECT_EQ(dm.Undocount, 2);
  EXPECT_EQ(shown(), Color32::From(colourOf(2)));
  change(3);
  EXPECT_EQ(dm.CurrentOrder, 3);
  EXPECT_EQ(dm.Undocount, 3);
  for (int k = 4; k <= 12; ++k) change(k);
  EXPECT_EQ(dm.CurrentOrder, 2);
  EXPECT_EQ(dm.Undocount, 9);
  for (int k = 11; k >= 3; --k) {
    undo();
    EXPECT_EQ(shown(), Color32::From(colourOf(k))) << "back to change " << k;
  }
  EXPECT_EQ(dm.Undocount, 0);
  EXPECT_FALSE(undoButton.interactable);

  // The trash: only the clean page is left, and nothing to undo.
  change(13);
  dm.Clear();
  page.Frames(2);
  EXPECT_EQ(Pixels(*dm.DrawRenderer), dm._MaskTex->GetPixels32());
  EXPECT_EQ(shown(), clean);
  EXPECT_EQ(dm.CurrentOrder, 0);
  EXPECT_EQ(dm.Undocount, 0);
  EXPECT_FALSE(undoButton.interactable);
}

TEST(ColoringScene, TheBlankPageLetsEveryToolReachEverywhere) {
  ColoringPage page(0, 0);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  const Vector2Int middle{dm.TextureDimensions.x / 2, dm.TextureDimensions.y / 2};
  for (auto choose : {&DrawManager::Brush, &DrawManager::PatternMode, &DrawManager::StickerMode, &DrawManager::Fill}) {
    (dm.*choose)(true);
    Tap(page, middle);
    EXPECT_EQ(dm._blitMaterial->GetTexture("_MaskTex"), dm._WhiteTexture);
    EXPECT_FALSE(dm._MaskPixels.has_value());
  }
  // The last was the fill: the whole page takes the colour.
  const Color32 colour = Color32::From(dm._color);
  size_t other = 0;
  for (Color32 c : Pixels(*dm.DrawRenderer)) other += !(c == colour);
  EXPECT_EQ(other, 0u);
}

}  // namespace
}  // namespace cb
