// Every tap answers honestly, through the real pointer path (scripted gestures on the screen):
// a stroke ends where the finger left, however fast; a second finger never paints; a stroke,
// stamp or fill begun on a line paints nothing and neither sounds nor sparkles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "app/share/ShareManager.h"
#include "engine/backends/headless/Script.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/canvas/ColoringPage.h"
#include "tests/platform/TraceLines.h"

namespace cb {
namespace {

using test::ColoringPage;

void Play(ColoringPage& page, const std::string& script) {
  ScriptParseResult parsed = ParseScript(script);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(page.runner().Run(parsed.commands).status, 0);
  page.Frames(2);
}

bool Painted(const ColoringPage& page, Vector2 screen) {
  const DrawManager& dm = page.painter();
  Vector2Int p = const_cast<DrawManager&>(dm).getPixelPosition(screen);
  Color32 c = dm.DrawRenderer->GetPixel(p.x, p.y);
  return !(c.r > 250 && c.g > 250 && c.b > 250);
}

std::string At(Vector2 p) {
  std::ostringstream out;
  out << p.x << ' ' << p.y;
  return out.str();
}

TEST(HonestTaps, AStrokeEndsWhereTheFingerLeft) {
  // The blank page: the brush reaches everywhere, so only the stroke's length decides.
  ColoringPage page(0, 0);
  ASSERT_TRUE(page.Open());
  Play(page, "tap BrushToggle\n");
  struct Case {
    const char* what;
    Vector2 from, to;
    double seconds;
  } cases[] = {
      {"a 3-frame flick", {200, 700}, {500, 700}, 0.05},
      {"400 px in 0.13 s", {300, 1000}, {700, 1000}, 0.13},
      {"a slow drag", {300, 1300}, {700, 1300}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(page, "drag " + At(c.from) + " " + At(c.to) + " " + std::to_string(c.seconds) + "\n");
    EXPECT_TRUE(Painted(page, {c.to.x - 10, c.to.y}));
    EXPECT_TRUE(Painted(page, {(c.from.x + c.to.x) / 2, c.from.y}));
    EXPECT_FALSE(Painted(page, {c.to.x + 60, c.to.y}));
  }

  // A fast circle (ten frames) closes.
  const Vector2 centre{540, 500};
  const float r = 150;
  std::string circle = "down " + At({centre.x + r, centre.y}) + "\n";
  for (int i = 1; i <= 10; ++i) {
    float a = 2 * std::numbers::pi_v<float> * i / 10;
    circle += "move " + At({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}) + "\n";
  }
  Play(page, circle + "up\n");
  for (int i = 0; i < 36; ++i) {
    float a = 2 * std::numbers::pi_v<float> * i / 36;
    EXPECT_TRUE(Painted(page, {centre.x + r * std::cos(a), centre.y + r * std::sin(a)})) << i * 10 << " degrees";
  }
}

TEST(HonestTaps, ASecondFingerNeverPaintsAndALineBeginsNothing) {
  ColoringPage page(0, 5);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  auto sounds = [&] { return test::EventsOf(test::ReadTrace(page.tracePath()), "sound").size(); };
  const std::vector<Color32> clean = dm.DrawRenderer->GetPixels32();
  auto unchanged = [&] { return dm.DrawRenderer->GetPixels32() == clean; };

  // A pinch in draw mode, with each tool: no sticker, no dab, no fill, no snapshot.
  for (const char* tool : {"StickerToggle", "BrushToggle", "fillToggle"}) {
    SCOPED_TRACE(tool);
    Play(page, std::string("tap ") + tool + "\nwait 0.2\n");
    const int order = dm.CurrentOrder;
    Play(page, "pinch 540 900 100 400 0.3\nwait 0.1\n");
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(dm.CurrentOrder, order);
  }

  // On a line of the drawing: find a dark pixel of the outline near the middle.
  const int w = dm.TextureDimensions.x, h = dm.TextureDimensions.y;
  Vector2 line{-1, -1};
  for (int y = h / 3; y < 2 * h / 3 && line.x < 0; ++y)
    for (int x = w / 3; x < 2 * w / 3 && line.x < 0; ++x)
      if (!dm.floodFill->CheckPixel(y * w + x)) line = page.ScreenOf(x, y);
  ASSERT_GE(line.x, 0);
  for (const char* tool : {"StickerToggle", "BrushToggle", "fillToggle"}) {
    SCOPED_TRACE(tool);
    Play(page, std::string("tap ") + tool + "\nwait 0.2\n");
    const size_t before = sounds();
    const int order = dm.CurrentOrder;
    Play(page, "tap-at " + At(line) + "\nwait 0.1\n");
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(sounds(), before);
    EXPECT_EQ(dm.CurrentOrder, order);
    EXPECT_FALSE(dm.effectObject);
  }

  // A stroke begun on that line and dragged on into the paper beside it paints nothing all the
  // way, not even into the region the stroke before it painted; and the next stroke is made of
  // its own points only, not joined to where the called-off one ended.
  const Vector2Int linePixel = dm.getPixelPosition(line);
  int paperX = linePixel.x;
  while (paperX < w - 1 && !dm.floodFill->CheckPixel(linePixel.y * w + paperX)) ++paperX;
  const Vector2 paper = page.ScreenOf(paperX + 4, linePixel.y);
  Play(page, "tap BrushToggle\nwait 0.2\ndrag " + At(paper) + " " + At({paper.x + 2, paper.y}) + " 0.05\nwait 0.2\n");
  const std::vector<Color32> dabbed = dm.DrawRenderer->GetPixels32();
  ASSERT_NE(dabbed, clean) << "the dab in the paper beside the line";
  Play(page, "drag " + At(line) + " " + At({line.x + 150, line.y}) + " 0.4\nwait 0.2\n");
  EXPECT_EQ(dm.DrawRenderer->GetPixels32(), dabbed);
  Play(page, "drag 20 400 60 400 0.2\nwait 0.2\n");
  const std::vector<Color32> after = dm.DrawRenderer->GetPixels32();
  int far = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      far += after[y * w + x] != dabbed[y * w + x] && page.ScreenOf(x, y).x > 60 + 2 * dm._BrushSize;
  EXPECT_EQ(far, 0) << "pixels painted away from the last stroke";
}

float ScreenY(GameObject* o) {
  Rect r;
  EXPECT_TRUE(o->GetComponent<RectTransform>()->GetScreenRect(r));
  return r.y;
}

TEST(HonestTaps, OneRaisedRingOnTheChosenStickerAndButtonsThatLookOff) {
  ColoringPage page(0, 5);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  auto faded = [](GameObject* o) { return o->GetComponent<Button>()->targetGraphic->color.a < 1; };
  // Nothing to undo yet: the undo button looks off; after a fill it looks on.
  EXPECT_TRUE(faded(dm.UndoButton));
  Play(page, "tap-at 20 400\nwait 0.2\n");
  EXPECT_FALSE(faded(dm.UndoButton));

  Play(page, "tap StickerToggle\nwait 0.3\n");
  auto stickers = [&] {
    std::vector<GameObject*> out;
    for (auto& child : dm.StickerParent->children()) out.push_back(child.get());
    return out;
  };
  ASSERT_GE(stickers().size(), 3u);
  auto ringsOn = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < stickers().size(); ++i)
      if (stickers()[i]->GetComponent<Toggle>()->isOn()) on.push_back(static_cast<int>(i));
    return on;
  };
  // Built with the first chosen: its ring alone, and it stands higher than the second.
  EXPECT_EQ(ringsOn(), std::vector<int>{0});
  const float scale = page.renderer().screenHeight() / 1920.0f;
  EXPECT_NEAR(ScreenY(stickers()[0]) - ScreenY(stickers()[1]), 15 * scale, 1);
  for (int pass = 0; pass < 2; ++pass) {  // the second tap on the chosen one changes nothing
    Rect r;
    ASSERT_TRUE(stickers()[2]->GetComponent<RectTransform>()->GetScreenRect(r));
    Play(page, "tap-at " + At(r.center()) + "\nwait 0.3\n");
    EXPECT_EQ(ringsOn(), std::vector<int>{2});
    EXPECT_NEAR(ScreenY(stickers()[2]) - ScreenY(stickers()[1]), 15 * scale, 1);
    EXPECT_NEAR(ScreenY(stickers()[0]), ScreenY(stickers()[1]), 0.5f);
  }
}

bool Shown(const char* name, const ColoringPage& page) {
  GameObject* o = page.engine().Find(name);
  return o && o->activeInHierarchy();
}

TEST(HonestTaps, TheTrashAsksFirstAndTheZoomButtonsLeadBackToDrawing) {
  ColoringPage page(0, 5);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  const std::vector<Color32> clean = dm.DrawRenderer->GetPixels32();
  Play(page, "tap-at 20 400\nwait 0.2\n");
  const std::vector<Color32> filled = dm.DrawRenderer->GetPixels32();
  ASSERT_NE(filled, clean);

  // One tap on the trash, or two, only ask; the cross keeps the page and its history.
  Rect trash;
  ASSERT_TRUE(page.engine().Find("AskClear")->GetComponent<RectTransform>()->GetScreenRect(trash));
  Play(page, "tap AskClear\nwait 0.2\ntap-at " + At(trash.center()) + "\nwait 0.2\n");
  EXPECT_TRUE(Shown("ClearPanel", page));
  EXPECT_EQ(dm.DrawRenderer->GetPixels32(), filled);
  Play(page, "tap CancelClear\nwait 0.2\n");
  EXPECT_FALSE(Shown("ClearPanel", page));
  EXPECT_EQ(dm.DrawRenderer->GetPixels32(), filled);
  EXPECT_GT(dm.Undocount, 0);
  // The tick clears, for good.
  Play(page, "tap AskClear\nwait 0.2\ntap Clear\nwait 0.2\n");
  EXPECT_FALSE(Shown("ClearPanel", page));
  EXPECT_EQ(dm.DrawRenderer->GetPixels32(), clean);
  EXPECT_EQ(dm.Undocount, 0);

  // The zoom buttons light the magnifier; the lit tool's toggle then takes the page back to drawing.
  Play(page, "tap ZoomIn\nwait 0.3\n");
  EXPECT_EQ(dm.mode, Mode::Zoom);
  EXPECT_TRUE(dm.ZoomToggle->isOn());
  EXPECT_FALSE(dm.fillToggle->isOn());
  Play(page, "tap fillToggle\nwait 0.2\n");
  EXPECT_EQ(dm.mode, Mode::Draw);
  EXPECT_EQ(dm.playMode, PlayMode::Fill);
  EXPECT_TRUE(dm.fillToggle->isOn());
}

TEST(HonestTaps, SavingFliesThePictureToTheGalleryAndAFailedShareIsShown) {
  ColoringPage page(0, 5);
  ASSERT_TRUE(page.Open());
  DrawManager& dm = page.painter();
  Play(page, "tap Valide\nwait 0.3\ntap SaveToGallery\nwait 0.2\n");
  EXPECT_TRUE(Shown("SavedFlight", page));
  EXPECT_LT(dm.ShareDisplay->color.a, 1);
  Play(page, "wait 1.2\n");
  EXPECT_FALSE(Shown("SavedFlight", page));
  EXPECT_FLOAT_EQ(dm.ShareDisplay->color.a, 1);

  Play(page, "tap ShareMyArt\nwait 0.2\n");
  EXPECT_FALSE(Shown("ShareFailedSign", page));
  ASSERT_TRUE(ShareManager::instance && ShareManager::instance->onShareFailed);
  ShareManager::instance->onShareFailed();  // as when xdg-open is missing
  page.Frames(2);
  EXPECT_TRUE(Shown("ShareFailedSign", page));
  Play(page, "wait 2.2\n");
  EXPECT_FALSE(Shown("ShareFailedSign", page));
}

}  // namespace
}  // namespace cb
