// The glow page end to end: its buttons and their handlers, the swatch strip, what a press does
// where, undo and clear, the share capture, the safe area and a missing picture.
#include <gtest/gtest.h>

#include <map>

#include "app/glow/Line.h"
#include "app/glow/SetGlowColor.h"
#include "app/share/ShareManager.h"
#include "app/shell/GameKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/Scenes.h"
#include "tests/core/ScratchFolder.h"
#include "tests/glow/GlowPage.h"

namespace cb::test {
namespace {

// Screen pixels (540 x 960) on the picture, clear of the bars.
constexpr const char* kStroke = "drag 100 300 440 600 0.3";

// An event without the key reads as the empty string and so is not counted, unless the value asked
// for is itself empty. A key that holds something other than a string makes value() throw, so this
// suits text fields only.
int Count(const std::vector<nlohmann::json>& events, const std::string& key, const std::string& value) {
  int n = 0;
  for (const auto& e : events) n += e.value(key, "") == value;
  return n;
}

// Strokes are the direct children of the creator's object in drawing order, so index 0 is the
// oldest one still standing and an undo or clear changes which indices exist. The glow's Line sits
// on the stroke object itself.
Line* GlowLine(const GlowPage& page, size_t stroke) {
  return page.creator().gameObject().child(stroke)->GetComponent<Line>();
}
// The white core hangs under the glow object as its first child, so it is not counted by
// strokes().
Line* WhiteLine(const GlowPage& page, size_t stroke) {
  return page.creator().gameObject().child(stroke)->child(0)->GetComponent<Line>();
}
// Gives null when no object has the name. Some callers assert on the result first, others
// dereference it at once and rely on the swatch being there after Open.
RectTransform* Rect(const GlowPage& page, const char* name) {
  GameObject* o = page.engine().Find(name, true);
  return o ? o->GetComponent<RectTransform>() : nullptr;
}

TEST(GlowScene, EveryButtonOfTheTableCallsItsHandler) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  LineCreator& c = page.creator();
  // What each handler visibly does, in an order where each button can be reached.
  struct Step {
    std::function<void()> before;
    std::function<void()> check;
  };
  std::map<std::string, Step> steps = {
      {"_RandomColor", {nullptr, [&] { EXPECT_TRUE(c.m_RandomColor); EXPECT_FALSE(c.useGradiantColor); }}},
      {"_GradientColor", {nullptr, [&] { EXPECT_TRUE(c.useGradiantColor); EXPECT_FALSE(c.m_RandomColor); }}},
      {"ChangeColor", {[&] { c.m_Color = Color::White(); },
                       [&] {
                         EXPECT_FALSE(c.useGradiantColor);
                         EXPECT_FALSE(c.m_RandomColor);
                         EXPECT_FALSE(c.m_Color == Color::White());
                       }}},
      {"Undo", {[&] { ASSERT_EQ(page.Run(kStroke).status, 0); ASSERT_EQ(page.Run(kStroke).status, 0); },
                [&] { page.Frames(1); EXPECT_EQ(page.strokes(), 1u); }}},
      {"Clear", {[&] { ASSERT_EQ(page.Run(kStroke).status, 0); },
                 [&] { page.Frames(1); EXPECT_EQ(page.strokes(), 0u); EXPECT_EQ(c.CountOrder, 0); }}},
      {"ShowSharePanel", {nullptr,
                          [&] {
                            page.Frames(2);
                            EXPECT_TRUE(c.isProcessing);
                            EXPECT_TRUE(c.SharePanel->activeSelf());
                            EXPECT_FALSE(c.MainPanel->activeSelf());
                            EXPECT_TRUE(c.screenshotTexture);
                          }}},
      {"SaveScreenShots", {nullptr, [&] { page.Frames(3); EXPECT_EQ(page.Events("gallery").size(), 1u); }}},
      {"ShareScreenShots", {nullptr, [&] { page.Frames(3); EXPECT_EQ(page.Events("share").size(), 1u); }}},
      {"BackToDraw", {nullptr,
                      [&] {
                        EXPECT_FALSE(c.isProcessing);
                        EXPECT_FALSE(c.SharePanel->activeSelf());
                        EXPECT_FALSE(c.screenshotTexture);
                      }}},
      {"BackScene", {nullptr, [&] { EXPECT_TRUE(Globale::isGlow); }}},
  };
  const char* order[] = {"_RandomColor", "_GradientColor", "ChangeColor", "Undo", "Clear", "ShowSharePanel",
                         "SaveScreenShots", "ShareScreenShots", "BackToDraw", "BackScene"};
  // The table's rows by handler, and the object each taps.
  std::map<std::string, std::string> objectOf;
  for (const layout::ButtonRow& row : layout::FindScene(scenes::Glow)->buttons())
    objectOf[row.handler.substr(row.handler.find("::") + 2)] = row.object;
  ASSERT_EQ(std::size(order), objectOf.size()) << "a button of the table has no step here";
  for (const auto& [handler, object] : objectOf) ASSERT_TRUE(steps.count(handler)) << handler;
  for (const char* name : order) {
    SCOPED_TRACE(name);
    Step& step = steps.at(name);
    if (step.before) step.before();
    ASSERT_EQ(page.Run("tap " + objectOf.at(name)).status, 0);
    step.check();
  }
  page.Frames(90);
  EXPECT_EQ(page.Events("scene").back().value("name", ""), "Game");
}

TEST(GlowScene, OpensInGradientModeWithTheGradientSwatchRaised) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  page.Frames(20);
  LineCreator& c = page.creator();
  EXPECT_TRUE(c.useGradiantColor);
  ASSERT_EQ(c.PaintColors.size(), 31u);
  // Kept to show at the end that neither opening nor drawing in gradient mode recolours the
  // border.
  const Color editorBorder = c.Border->color;
  // Swatches in palette order, 30 units before, between and after them.
  RectTransform& content = *c.PenParent->content;
  ASSERT_EQ(content.gameObject().childCount(), 31u);
  const float w = Rect(page, "Pen_0")->rect().width;
  // Each swatch brings its width and one gap of 30, and one more gap closes the row: for a width
  // of 100 that is 130 * 31 + 30 = 4060.
  EXPECT_FLOAT_EQ(content.sizeDelta().x, (w + 30) * 31 + 30);
  for (int i = 0; i < 31; ++i) {
    RectTransform* pen = Rect(page, ("Pen_" + std::to_string(i)).c_str());
    ASSERT_TRUE(pen) << i;
    // Positions count from the middle of the content to the middle of the swatch. With swatches
    // 100 wide in a content of 4060, the first lies at 30 - 2030 + 50 = -1950 and the last at 3900
    // + 30 - 2030 + 50 = 1950, so the row is centred.
    EXPECT_FLOAT_EQ(pen->anchoredPosition().x, (w + 30) * i + 30 - content.rect().width / 2 + w / 2) << i;
    EXPECT_FLOAT_EQ(pen->anchoredPosition().y, i == 0 ? 15.0f : 0.0f) << i;
  }
  // The first stroke carries the gradient; its core stays white.
  ASSERT_EQ(page.Run(kStroke).status, 0);
  LineRenderer* glow = GlowLine(page, 0)->lineRenderer;
  LineRenderer* white = WhiteLine(page, 0)->lineRenderer;
  EXPECT_TRUE(glow->useGradient);
  EXPECT_TRUE(glow->colorGradient == c.Gradient);
  EXPECT_FALSE(white->useGradient);
  EXPECT_TRUE(white->startColor == Color::White() && white->endColor == Color::White());
  EXPECT_EQ(glow->gameObject().layer, LineCreator::GlowLayer);
  EXPECT_EQ(white->gameObject().layer, LineCreator::WhiteLayer);
  EXPECT_TRUE(c.Border->color == editorBorder);
}

TEST(GlowScene, SwatchesSetTheColourAndRaiseTheChosenOne) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  LineCreator& c = page.creator();
  const Color border = c.Border->color;
  const Color before = c.m_Color;
  // The gradient swatch leaves the border and the fixed colour alone.
  ASSERT_EQ(page.Run("tap Pen_0\nwait 0.3").status, 0);
  // Exact equality is right here, since nothing should have touched either value; the faded border
  // further down needs a tolerance.
  EXPECT_TRUE(c.Border->color == border);
  EXPECT_TRUE(c.m_Color == before);
  // A colour swatch, twice: still raised by 15, the gradient swatch back down, border faded.
  ASSERT_EQ(page.Run("tap Pen_3\nwait 0.3\ntap Pen_3\nwait 0.3").status, 0);
  EXPECT_FALSE(c.useGradiantColor);
  EXPECT_TRUE(c.m_Color == c.PaintColors[3]);
  EXPECT_FLOAT_EQ(Rect(page, "Pen_3")->anchoredPosition().y, 15);
  EXPECT_FLOAT_EQ(Rect(page, "Pen_0")->anchoredPosition().y, 0);
  // The border reaches its colour by a fade, so the waits in the script must outlast it, and the
  // comparison allows a small remainder.
  EXPECT_NEAR(c.Border->color.r, c.PaintColors[3].r, 1e-3);
  EXPECT_NEAR(c.Border->color.g, c.PaintColors[3].g, 1e-3);
  ASSERT_EQ(page.Run(kStroke).status, 0);
  EXPECT_TRUE(GlowLine(page, 0)->lineRenderer->startColor == c.PaintColors[3]);
}

TEST(GlowScene, RandomModeOutlastsAColourSwatch) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  ASSERT_EQ(page.Run("tap _RandomColor\ntap Pen_5").status, 0);
  EXPECT_TRUE(page.creator().m_RandomColor);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(page.Run(kStroke).status, 0);
  std::vector<Color> colours;
  for (size_t i = 0; i < 3; ++i) colours.push_back(GlowLine(page, i)->lineRenderer->startColor);
  // Each stroke draws its own random colour. Only neighbours are compared, and the first stroke
  // also against the swatch just tapped, whose colour would show here if the tap had ended random
  // mode.
  EXPECT_FALSE(colours[0] == colours[1]);
  EXPECT_FALSE(colours[1] == colours[2]);
  EXPECT_FALSE(colours[0] == page.creator().PaintColors[5]);
  // ChangeColor ends random mode: the next strokes share its colour.
  ASSERT_EQ(page.Run(std::string("tap ChangeColor\n") + kStroke + "\n" + kStroke).status, 0);
  // Strokes 0 to 2 are the random ones from above, so the two drawn after ChangeColor are 3 and 4.
  EXPECT_TRUE(GlowLine(page, 3)->lineRenderer->startColor == GlowLine(page, 4)->lineRenderer->startColor);
}

TEST(GlowScene, ATapLeavesTwoEqualPointsOnBothLines) {
  // Each pass opens a new page, so strokes and counts start from zero again.
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smoothed" : "raw");
    GlowPage page;
    ASSERT_TRUE(page.Open());
    page.creator().useBezier = smooth;
    ASSERT_EQ(page.Run("tap-at 270 500").status, 0);
    ASSERT_EQ(page.strokes(), 1u);
    EXPECT_EQ(page.creator().CountOrder, 1);
    for (Line* line : {GlowLine(page, 0), WhiteLine(page, 0)}) {
      // The first point of a stroke is stored twice, and a release at the same place adds nothing,
      // because points within a tenth of a unit of the last one are dropped.
      ASSERT_EQ(line->points.size(), 2u);
      EXPECT_TRUE(line->points[0] == line->points[1]);
      // Holds with smoothing too: two equal points make a single curve that is drawn as just those
      // two points.
      EXPECT_EQ(line->lineRenderer->positions, line->points);
    }
  }
}

TEST(GlowScene, UnsmoothedStrokesShowTheRawPoints) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  page.creator().useBezier = false;
  ASSERT_EQ(page.Run(kStroke).status, 0);
  Line* line = GlowLine(page, 0);
  // Makes sure the drag really moved; with a tap's two points the comparison below would hold in
  // smoothed mode as well.
  ASSERT_GT(line->points.size(), 4u);
  EXPECT_TRUE(line->points[0] == line->points[1]);  // the doubled first point stays
  EXPECT_EQ(line->lineRenderer->positions, line->points);
  EXPECT_EQ(WhiteLine(page, 0)->lineRenderer->positions, line->points);
}

TEST(GlowScene, PressesOnControlsDrawNothingAndSlidingOntoOneEndsTheStroke) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  // From a swatch onto the picture: nothing, and no press counted.
  RectTransform* pen = Rect(page, "Pen_2");
  ASSERT_TRUE(pen);
  // Script y grows upwards, so 60 is in the swatch strip at the bottom and 930 in the top bar of
  // the 960 pixel screen. The drag ends on the picture, which shows that the place where the press
  // began decides.
  ASSERT_EQ(page.Run("drag 100 60 300 500 0.3").status, 0);
  EXPECT_EQ(page.strokes(), 0u);
  EXPECT_EQ(page.creator().CountOrder, 0);
  // From the picture up onto the top bar and back down: the stroke stops at the bar.
  ASSERT_EQ(page.Run("down 270 400\nmove 270 500\nmove 270 600\nmove 270 700").status, 0);
  // Read while the finger is still down; the press carries over into the next Run. The way back
  // over the picture must neither lengthen this stroke nor begin another before the release.
  const size_t drawn = GlowLine(page, 0)->points.size();
  ASSERT_EQ(page.Run("move 270 930\nmove 270 700\nmove 270 500\nmove 270 300\nup").status, 0);
  EXPECT_EQ(page.strokes(), 1u);
  EXPECT_EQ(GlowLine(page, 0)->points.size(), drawn);
}

TEST(GlowScene, AnEndlessScribbleIsOneStrokeCutInsideIntoPiecesOfBoundedLength) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  page.creator()._RandomColor();
  ASSERT_EQ(page.Run(kStroke).status, 0);
  // One press, 400 moves of 12 px back and forth across the picture.
  std::string script = "down 100 300\n";
  for (int i = 1; i <= 400; ++i) {
    const int x = 100 + (i % 60 < 30 ? i % 30 : 30 - i % 30) * 12;
    script += "move " + std::to_string(x) + " " + std::to_string(300 + (i / 30) * 12) + "\n";
  }
  ASSERT_EQ(page.Run(script + "up").status, 0);
  ASSERT_EQ(page.strokes(), 2u);
  EXPECT_EQ(page.creator().CountOrder, 2) << "a press counts once";
  // The pieces of the long one lie under its first glow line, which ends where the next begins
  // (no gap in the light) and keeps the stroke's one random colour.
  std::vector<Line*> pieces;
  GameObject* stroke = page.creator().gameObject().child(1);
  std::vector<Line*> lines;
  stroke->GetComponentsInChildren(lines, true);
  for (Line* l : lines)
    if (l->gameObject().layer == LineCreator::GlowLayer) pieces.push_back(l);
  ASSERT_GE(pieces.size(), 3u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(pieces[i]->points.size(), LineCreator::MaxStrokePoints + 2);
    EXPECT_EQ(pieces[i]->gameObject().name, "Glow line 2");
    EXPECT_TRUE(pieces[i]->lineRenderer->startColor == pieces[0]->lineRenderer->startColor);
    if (i > 0) {
      EXPECT_TRUE(pieces[i]->points.front() == pieces[i - 1]->points.back());
    }
  }
  // One undo takes the whole press back, and only it.
  ASSERT_EQ(page.Run("tap Undo\nwait 0.1").status, 0);
  ASSERT_EQ(page.strokes(), 1u);
  EXPECT_EQ(page.creator().CountOrder, 1);
  std::vector<Line*> left;
  page.creator().gameObject().GetComponentsInChildren(left, false);
  EXPECT_EQ(left.size(), 2u) << "the first stroke's glow and white lines";
}

TEST(GlowScene, UndoAndClearCountStrokesAsTheyStand) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  // Taken as a baseline, so clicks logged while the page opened do not matter.
  const size_t clicks = Count(page.Events("sound"), "clip", "Click");
  // Undo with nothing drawn: the sound only.
  ASSERT_EQ(page.Run("tap Undo").status, 0);
  EXPECT_EQ(page.creator().CountOrder, 0);
  EXPECT_EQ(Count(page.Events("sound"), "clip", "Click"), static_cast<int>(clicks) + 1);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(page.Run(kStroke).status, 0);
  EXPECT_EQ(page.creator().CountOrder, 3);
  ASSERT_EQ(page.Run("tap Undo").status, 0);
  EXPECT_EQ(page.creator().CountOrder, 2);
  ASSERT_EQ(page.strokes(), 2u);
  ASSERT_EQ(page.Run(kStroke).status, 0);
  // Names follow the current count and not a running total: after three strokes and one undo the
  // next stroke is number 3 again, not 4.
  EXPECT_EQ(page.creator().gameObject().child(2)->name, "Glow line 3");
  EXPECT_EQ(page.creator().gameObject().child(2)->child(0)->name, "White line 3");
  ASSERT_EQ(page.Run("tap Clear").status, 0);
  EXPECT_EQ(page.strokes(), 0u);
  EXPECT_EQ(page.creator().CountOrder, 0);
}

TEST(GlowScene, TheCaptureShowsPictureAndStrokesButNoControls) {
  GlowPage page;
  ASSERT_TRUE(page.Open());
  ASSERT_EQ(page.Run("tap Pen_1\nwait 0.3\ndrag 60 480 480 480 0.3\nwait 0.5").status, 0);
  ASSERT_EQ(page.Run("tap ShowSharePanel\nwait 0.1").status, 0);
  LineCreator& c = page.creator();
  ASSERT_TRUE(c.screenshotTexture);
  const Texture& shot = *c.screenshotTexture;
  EXPECT_TRUE(ShareManager::instance->SharedTexture == c.screenshotTexture);
  // The stroke's white core is there; where the swatches and the top bar were, only the page.
  const Color32 core = shot.GetPixel(270, 480);
  // Swatch 1 is pure red, which alone would give about 255 in sum. More than 720 means that all
  // three channels are near full, so this is the white core and not the glow. The capture has the
  // screen's size, so script positions serve as pixel positions.
  EXPECT_GT(core.r + core.g + core.b, 3 * 240);
  for (int x = 10; x < 530; x += 7)
    for (int y : {40, 60, 920, 930}) {
      const Color32 p = shot.GetPixel(x, y);
      ASSERT_LT(p.r + p.g + p.b, 3 * 60) << x << "," << y;  // the night ground, not a swatch or button
    }
  // No strokes while the panel is open.
  ASSERT_EQ(page.Run("drag 100 700 400 750 0.3").status, 0);
  EXPECT_EQ(page.strokes(), 1u);
  // Back to drawing lets the capture go; the next share makes a new one.
  std::weak_ptr<Texture> first = c.screenshotTexture;
  ASSERT_EQ(page.Run("tap BackToDraw\ntap ShowSharePanel\nwait 0.1").status, 0);
  // The weak pointer expires only once the last owner has let go, which includes the share
  // manager, found above to hold the same texture. It is looked at after the second share, when a
  // new capture has taken the old one's place.
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(c.screenshotTexture);
}

TEST(GlowScene, TheDrawingAreaKeepsInsideTheSafeArea) {
  GlowPageOptions o;
  o.safeArea = RectInt{0, 40, 540, 860};  // a notch above, rounded corners below
  GlowPage page(o);
  ASSERT_TRUE(page.Open());
  for (RectTransform* r : {page.creator().Area, page.creator().mSafeArea.front()}) {
    // The anchors are fractions of the screen height: the area runs from 40 to 40 + 860 = 900 of
    // 960, so from about 0.042 to 0.9375. The zero offset puts the lower edge exactly on its
    // anchor.
    EXPECT_NEAR(r->anchorMin().y, 40.0f / 960, 1e-5);
    EXPECT_NEAR(r->anchorMax().y, 900.0f / 960, 1e-5);
    EXPECT_FLOAT_EQ(r->offsetMin().y, 0);
  }
}

TEST(GlowScene, AMissingPictureOpensOnAPlainDarkPage) {
  GlowPageOptions o;
  o.glow = 999;
  GlowPage page(o);
  ASSERT_TRUE(page.Open());
  EXPECT_FALSE(page.creator().DrawImage->texture);
  // Logged exactly once: a repeat on later frames would fail here.
  EXPECT_EQ(Count(page.Events("log"), "text", "Glow picture 999 is not in the catalogue"), 1);
  ASSERT_EQ(page.Run(kStroke).status, 0);
  EXPECT_EQ(page.strokes(), 1u);
}

TEST(GlowScene, AnUnreadablePictureOpensOnAPlainDarkPage) {
  // The packaged content with a broken first glow picture.
  const std::filesystem::path source = std::filesystem::path(CRAYONBOX_SOURCE_DIR) / "content";
  // Declared before the page, so the folder is removed only after the app that reads from it is
  // gone.
  ScratchFolder scratch;
  const std::filesystem::path content = scratch / "content";
  std::filesystem::create_directories(content / "Glow");
  // The other entries are linked, but Glow is a real folder. Were it a link, writing the broken
  // picture would change the packaged content itself.
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().filename() != "Glow") std::filesystem::create_directory_symlink(entry.path(), content / entry.path().filename());
  for (const auto& entry : std::filesystem::directory_iterator(source / "Glow"))
    if (entry.path().filename() != "rocket.png") std::filesystem::create_symlink(entry.path(), content / "Glow" / entry.path().filename());
  ASSERT_TRUE(files::WriteFileAtomic((content / "Glow" / "rocket.png").string(), std::string("not a picture")));

  GlowPageOptions o;
  o.contentDir = content.string();
  GlowPage page(o);
  ASSERT_TRUE(page.Open());
  EXPECT_FALSE(page.creator().DrawImage->texture);
  EXPECT_EQ(Count(page.Events("log"), "text", "Could not read the glow picture Glow/rocket.png"), 1);
  // The page is the plain dark colour, and still takes strokes.
  const Color32 p = page.renderer().screen().GetPixel(270, 480);
  EXPECT_LT(p.r + p.g + p.b, 3 * 50);
  ASSERT_EQ(page.Run(kStroke).status, 0);
  EXPECT_EQ(page.strokes(), 1u);
}

TEST(GlowScene, AFailingGalleryKeepsTheDrawing) {
  // A file where the gallery's folder should be: the save cannot be stored.
  GlowPageOptions o;
  // Runs before the app starts, so the file already holds the name when the gallery wants a folder
  // there.
  o.prepare = [](const std::string& dir) {
    ASSERT_TRUE(files::WriteFileAtomic(dir + "/Pictures", std::string("in the way")));
  };
  GlowPage page(o);
  ASSERT_TRUE(page.Open());
  ASSERT_EQ(page.Run(std::string(kStroke) + "\n" + kStroke).status, 0);
  // The script still has to pass: a save or share that cannot be stored must not stop the run or
  // cost any strokes.
  ASSERT_EQ(page.Run("tap ShowSharePanel\nwait 0.1\ntap SaveScreenShots\nwait 0.2\ntap ShareScreenShots\nwait 0.2").status, 0);
  EXPECT_EQ(page.strokes(), 2u);
  // A third stroke shows that drawing works again after the failure, since strokes are refused
  // while the share panel is open.
  ASSERT_EQ(page.Run(std::string("tap BackToDraw\n") + kStroke).status, 0);
  EXPECT_EQ(page.strokes(), 3u);
  EXPECT_FALSE(page.creator().isProcessing);
}

}  // namespace
}  // namespace cb::test
