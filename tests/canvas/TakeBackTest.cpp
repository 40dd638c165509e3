// Taking a mistake back on the real colouring page, and taps that answer as a child expects: redo
// through what undo took back, the eraser that gives back the paper, the palette strip that
// stays under the finger, and zoom buttons whose tap is one clear step and whose hold is smooth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/canvas/CameraZoom.h"
#include "app/canvas/PaintShader.h"
#include "app/canvas/SelectColor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/canvas/ColoringPage.h"
#include "tests/canvas/PageSpots.h"

namespace cb {
namespace {

using test::ColoringPage;
using namespace test::spots;

Rect ScreenRectOf(ColoringPage& page, const std::string& name) {
  Rect r;
  GameObject* o = page.engine().Find(name);
  EXPECT_TRUE(o && GetScreenRect(*o, r)) << name;
  return r;
}

std::string At(Vector2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

TEST(TakeBack, RedoGoesForwardThroughWhatUndoTookBackWithinTheRing) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Button& undoButton = *dm.UndoButton->GetComponent<Button>();
  Button& redoButton = *dm.RedoButton->GetComponent<Button>();
  Spots spots = FindSpots(dm, 10);
  ASSERT_GE(spots.inner.x, 0);
  const Vector2Int at = spots.inner;
  auto shown = [&] { return dm.DrawRenderer->GetPixel(at.x, at.y); };
  auto colourOf = [](int change) { return Color32::From({change / 16.0f, 0.5f, 1 - change / 16.0f, 1}); };
  auto change = [&](int k) {
    dm._color = colourOf(k).ToColor();
    Tap(page, at);
    page.Frames(2);
  };
  auto step = [&](void (DrawManager::*action)()) {
    (dm.*action)();
    page.Frames(1);
  };

  EXPECT_FALSE(redoButton.interactable);
  for (int k = 1; k <= 3; ++k) change(k);
  step(&DrawManager::Undo);
  step(&DrawManager::Undo);
  EXPECT_EQ(shown(), colourOf(1));
  EXPECT_EQ(dm.Redocount, 2);
  EXPECT_TRUE(redoButton.interactable);
  step(&DrawManager::Redo);
  EXPECT_EQ(shown(), colourOf(2));
  EXPECT_TRUE(undoButton.interactable);
  step(&DrawManager::Redo);
  EXPECT_EQ(shown(), colourOf(3));
  EXPECT_EQ(dm.Undocount, 3);
  EXPECT_FALSE(redoButton.interactable);
  // Nothing more ahead: a stray redo changes nothing.
  step(&DrawManager::Redo);
  EXPECT_EQ(shown(), colourOf(3));
  EXPECT_EQ(dm.CurrentOrder, 3);

  // A new change empties the way forward.
  step(&DrawManager::Undo);
  change(4);
  EXPECT_EQ(dm.Redocount, 0);
  EXPECT_FALSE(redoButton.interactable);
  step(&DrawManager::Undo);
  EXPECT_EQ(shown(), colourOf(2));
  step(&DrawManager::Redo);
  EXPECT_EQ(shown(), colourOf(4));

  // Undo and redo wait for the change of this very frame to be kept.
  change(5);
  dm._color = colourOf(6).ToColor();
  Tap(page, at);
  dm.Undo();
  EXPECT_EQ(dm.CurrentOrder, 4) << "the snapshot of change 6 is not taken yet";
  page.Frames(2);
  EXPECT_EQ(dm.CurrentOrder, 5);
  EXPECT_EQ(shown(), colourOf(6));

  // Within the ring: after twelve changes, nine undos and nine redos walk the same pages.
  for (int k = 7; k <= 14; ++k) change(k);
  EXPECT_EQ(dm.Undocount, 9);
  for (int k = 13; k >= 5; --k) {
    step(&DrawManager::Undo);
    EXPECT_EQ(shown(), colourOf(k)) << "undone to change " << k;
  }
  EXPECT_FALSE(undoButton.interactable);
  EXPECT_EQ(dm.Redocount, 9);
  for (int k = 6; k <= 14; ++k) {
    step(&DrawManager::Redo);
    EXPECT_EQ(shown(), colourOf(k)) << "redone to change " << k;
  }
  EXPECT_EQ(dm.Undocount, 9);
  EXPECT_FALSE(redoButton.interactable);

  // The trash starts over: nothing behind and nothing ahead.
  step(&DrawManager::Undo);
  dm.Clear();
  page.Frames(2);
  EXPECT_EQ(dm.Redocount, 0);
  EXPECT_FALSE(redoButton.interactable);
  step(&DrawManager::Redo);
  EXPECT_EQ(Pixels(*dm.DrawRenderer), dm._MaskTex->GetPixels32());
}

TEST(TakeBack, TenChangesOfTheWholePageHoldAtMostThreePagesAndTheLastStepsStillGoBack) {
  // Glitter over the background again and again changes every tile each time: the ring would
  // hold ten pages. It lets the oldest steps go instead, and the newest stay within reach.
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  RenderTexture& paint = *dm.DrawRenderer;
  const size_t pageBytes = static_cast<size_t>(paint.width()) * paint.height() * sizeof(Color32);
  auto colourOf = [](int change) { return Color32::From({change / 16.0f, 0.5f, 1 - change / 16.0f, 1}); };
  auto wholePage = [&](int k) {
    paint.Fill(colourOf(k));
    // Glitter leaves no tile of one colour: each change costs a whole page of tiles.
    for (int y = 0; y < paint.height(); y += 7)
      for (int x = (y + k) % 5; x < paint.width(); x += 5) paint.row(y)[x] = colourOf(k + 1);
    paint.Apply();
    dm.StartRoutine(dm.TakeScreenShots(false));
    page.Frames(2);
  };
  for (int k = 1; k <= 10; ++k) {
    wholePage(k);
    EXPECT_LE(dm.UndoElement.BytesHeld(), DrawManager::kHistoryPages * pageBytes) << "after change " << k;
  }
  const int reach = dm.Undocount;
  ASSERT_GE(reach, 1);
  for (int j = 1; j <= reach; ++j) {
    dm.Undo();
    page.Frames(1);
    EXPECT_EQ(paint.GetPixel(3, 3), colourOf(10 - j)) << "undone " << j << " of " << reach;
  }
  EXPECT_FALSE(dm.UndoButton->GetComponent<Button>()->interactable);
  // What was undone comes back.
  dm.Redo();
  page.Frames(1);
  EXPECT_EQ(paint.GetPixel(3, 3), colourOf(11 - reach));
}

TEST(TakeBack, TheEraserGivesBackThePaperUnderTheFingerAndNeverALine) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Spots spots = FindSpots(dm, 90);
  ASSERT_GE(spots.background.x, 0);
  const Vector2Int p = spots.background;
  const int w = dm.TextureDimensions.x;
  const std::vector<Color32> clean = dm._MaskTex->GetPixels32();
  const std::vector<Color32> region = RegionOf(dm, p.x, p.y);

  // The page round the cow filled with a colour, then the eraser with the small brush.
  dm._color = {0.9f, 0.2f, 0.3f, 1};
  Tap(page, p);
  page.Frames(2);
  ASSERT_EQ(page.RunScript("tap EraserToggle\nwait 0.1\ntap SizeValue\nwait 0.1"), 0);
  EXPECT_EQ(dm.playMode, PlayMode::Eraser);
  EXPECT_EQ(dm._BrushSize, 25);
  EXPECT_EQ(dm._blitMaterial->GetFloat("_PlayMode"), PaintShader::kErasePlayMode);
  EXPECT_TRUE(dm.SizeButton->GetComponent<Button>()->interactable) << "the brush sizes apply";

  // One stroke from the page's edge 400 px to the right, on across the cow's lines.
  const std::vector<Color32> painted = Pixels(*dm.DrawRenderer);
  const int order = dm.CurrentOrder;
  ASSERT_EQ(page.RunScript("drag " + At(page.ScreenOf(p.x, p.y)) + " " + At(page.ScreenOf(p.x + 400, p.y)) +
                           " 0.6\nwait 0.1"),
            0);
  const std::vector<Color32> erased = Pixels(*dm.DrawRenderer);
  size_t changed = 0, outside = 0, beyond = 0, core = 0, paper = 0;
  for (size_t i = 0; i < erased.size(); ++i) {
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    if (!(erased[i] == painted[i])) {
      ++changed;
      outside += !InRegion(region, i);
      beyond += std::abs(y - p.y) > 0.7f * dm._BrushSize + 1;
    }
    // The solid middle of the stroke, inside the region: the paper itself.
    if (InRegion(region, i) && std::abs(y - p.y) <= 5 && x >= p.x + 15 && x <= p.x + 390) {
      ++core;
      paper += erased[i] == clean[i];
    }
  }
  EXPECT_GT(changed, 2000u);
  EXPECT_EQ(outside, 0u) << "the stroke stays in the region it began in: the lines are untouched";
  EXPECT_EQ(beyond, 0u) << "a little wider than the small brush";
  ASSERT_GT(core, 500u);
  EXPECT_EQ(paper, core);

  // Undoable and kept like any change.
  EXPECT_EQ(dm.CurrentOrder, order + 1);
  dm.Undo();
  page.Frames(1);
  EXPECT_EQ(Pixels(*dm.DrawRenderer), painted);
  dm.Redo();
  page.Frames(1);
  EXPECT_EQ(Pixels(*dm.DrawRenderer), erased);

  // A colour chosen while erasing means painting: back to the colour tool of before (the fill).
  auto* colour = dm.ColorsParent->FindChild("Color_1")->GetComponent<SelectColor>();
  ASSERT_FALSE(colour->isGlitter);
  colour->OnClick();
  page.Frames(1);
  EXPECT_EQ(dm.playMode, PlayMode::Fill);
  EXPECT_TRUE(dm.fillToggle->isOn());
  EXPECT_EQ(dm._blitMaterial->GetFloat("_PlayMode"), 1);
}

TEST(TakeBack, TheEraserAlongABrushStrokeLeavesNoGhostOfItsOutline) {
  // The blank page; a stroke with each brush size, then the eraser along the same path.
  ColoringPage page(0, 0);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  auto ghost = [&] {
    int n = 0;
    for (const Color32& c : Pixels(*dm.DrawRenderer)) n += std::min({c.r, c.g, c.b}) < 245;
    return n;
  };
  for (int size = 0; size < 3; ++size) {
    const std::string y0 = std::to_string(500 + 400 * size), y1 = std::to_string(620 + 400 * size);
    const std::string stroke = "drag 250 " + y0 + " 800 " + y1 + " 0.5\nwait 0.1\n";
    ASSERT_EQ(page.RunScript("tap BrushToggle\ntap Color_7\nwait 0.1\n" + stroke), 0);
    SCOPED_TRACE(testing::Message() << "brush " << dm._BrushSize);
    ASSERT_GT(ghost(), 1000) << "the stroke";
    ASSERT_EQ(page.RunScript("tap EraserToggle\nwait 0.1\n" + stroke), 0);
    EXPECT_EQ(ghost(), 0) << "pixels where the stroke still shows";
    ASSERT_EQ(page.RunScript("tap SizeValue\nwait 0.1\n"), 0);
  }
}

TEST(TakeBack, ThePaletteStripMovesOnlyForASwatchNotWhollyInViewAndOnlyAsFarAsItTakes) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  RectTransform& content = *dm.ToolsScrollRect->content;
  const Rect view = ScreenRectOf(page, "ToolsScrollRect/Viewport");
  auto swatch = [&](int k) { return dm.ColorsParent->FindChild("Color_" + std::to_string(k))->GetComponent<SelectColor>(); };

  // A swatch in view: the strip stays, and the same spot tapped again is the same swatch.
  const Vector2 spot = ScreenRectOf(page, "Color_3").center();
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_EQ(page.RunScript("tap-at " + At(spot) + "\nwait 0.4"), 0);
    EXPECT_EQ(content.anchoredPosition().x, 0) << "tap " << tap;
    EXPECT_EQ(dm._color, swatch(3)->_color);
  }

  // A free swatch cut by the right edge: the strip moves it just inside, no further.
  int k = 0;
  for (int i = 0; i < 24 && !k; ++i) {
    const Rect r = ScreenRectOf(page, "Color_" + std::to_string(i));
    if (r.xMax() > view.xMax() && !swatch(i)->LockedByCoin) k = i;
  }
  ASSERT_GT(k, 0);
  Rect cut = ScreenRectOf(page, "Color_" + std::to_string(k));
  // Half of it out of view.
  content.SetAnchoredPositionX(content.anchoredPosition().x - (cut.center().x - view.xMax()));
  page.Frames(1);
  cut = ScreenRectOf(page, "Color_" + std::to_string(k));
  const float from = content.anchoredPosition().x, overhang = cut.xMax() - view.xMax();
  const Vector2 edgeSpot{(cut.x + view.xMax()) / 2, cut.center().y};
  ASSERT_EQ(page.RunScript("tap-at " + At(edgeSpot) + "\nwait 0.4"), 0);
  EXPECT_EQ(dm._color, swatch(k)->_color);
  const Rect moved = ScreenRectOf(page, "Color_" + std::to_string(k));
  EXPECT_LE(moved.xMax(), view.xMax());
  EXPECT_GE(from - content.anchoredPosition().x, overhang);
  EXPECT_LE(from - content.anchoredPosition().x, overhang + 20) << "only as far as it takes";
  // Now wholly in view: the same spot again chooses it again and nothing moves.
  const float settled = content.anchoredPosition().x;
  ASSERT_EQ(page.RunScript("tap-at " + At(edgeSpot) + "\nwait 0.4"), 0);
  EXPECT_EQ(content.anchoredPosition().x, settled);
  EXPECT_EQ(dm._color, swatch(k)->_color);
}

TEST(TakeBack, AZoomTapIsOneClearStepAndAHoldZoomsSmoothlyToTheCloseViewInAboutTwoSeconds) {
  ColoringPage page(kCow[0], kCow[1]);
  ASSERT_TRUE(page.Open());
  Camera& cam = *page.painter().cam;
  const float whole = cam.orthographicSize, closest = CameraZoom::cameraScope.x;
  ASSERT_GT(whole / closest, 5);

  // Each tap: a step of at least 1.25 times, eased in over a few frames rather than jumped.
  float before = whole;
  for (int tap = 1; tap <= 2; ++tap) {
    ASSERT_EQ(page.RunScript("tap ZoomIn"), 0);
    const float oneFrameOn = cam.orthographicSize;
    EXPECT_GT(oneFrameOn, before / 1.25f) << "eased, not jumped";
    ASSERT_EQ(page.RunScript("wait 0.45"), 0);
    EXPECT_LE(cam.orthographicSize, before / 1.25f) << "tap " << tap;
    before = cam.orthographicSize;
  }
  ASSERT_EQ(page.RunScript("tap ZoomOut\nwait 0.45\ntap ZoomOut\nwait 0.45"), 0);
  EXPECT_NEAR(cam.orthographicSize, whole, whole * 0.01f);
  EXPECT_EQ(page.painter().mode, Mode::Zoom);

  // A hold: smooth all the way, and the closest view no sooner than about two seconds.
  page.Down(ScreenRectOf(page, "ZoomIn").center());
  float last = cam.orthographicSize, worstFrame = 1;
  int frames = 0;
  for (; frames < 240 && cam.orthographicSize > closest * 1.02f; ++frames) {
    page.Frame();
    if (frames > 30) worstFrame = std::min(worstFrame, cam.orthographicSize / last);
    last = cam.orthographicSize;
  }
  page.Up();
  page.Frames(2);
  EXPECT_GE(frames, 114) << "reached the closest view in " << frames / 60.0 << " s";
  EXPECT_LT(frames, 240) << "a hold goes all the way";
  EXPECT_GT(worstFrame, 0.97f) << "no frame jumps more than 3 %";
}

}  // namespace
}  // namespace cb
