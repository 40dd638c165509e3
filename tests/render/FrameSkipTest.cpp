// A frame that would come out as the last one is not drawn again, and one in which only some
// draws changed is drawn again only in the rectangles they touch (or, for a scrolled list, by
// moving its pixels and drawing what came into view). The screen must then show, on every
// frame, exactly what drawing everything would have shown: two runs of the real app, one drawing
// every frame whole, one skipping and drawing in part, are compared frame by frame through
// start-up, the loading panel, the home scene's panels, the book scrolled by finger and wheel,
// scene changes, strokes, fills, glitter, zoom, the finished-picture panel, undo and the glow
// page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/AppRig.h"

namespace cb::test {
namespace {

// Every presented frame's pixels, hashed, in order; and the rows that changed outside those the
// renderer said it drew (a browser's canvas is sent only those).
struct FrameLog {
  std::vector<uint64_t> frames;
  uint64_t skipped = 0, banded = 0;
  size_t changedOutsideDrawn = 0;
};

FrameLog Run(const std::string& scene, const std::string& script, bool skip) {
  AppRig rig(scene, 270, 480, 0, 5);
  Renderer& renderer = rig.renderer();
  renderer.skipUnchangedFrames = skip;
  FrameLog log;
  auto shown = renderer.present;
  std::vector<unsigned char> last;
  renderer.present = [&log, &last, &renderer, shown](const RenderTexture& frame) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto* b = reinterpret_cast<const unsigned char*>(frame.pixels());
    const size_t n = static_cast<size_t>(frame.width()) * frame.height() * 4;
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    log.frames.push_back(h);
    const Renderer::Rows drawn = renderer.lastDrawnRows();
    const size_t rowBytes = static_cast<size_t>(frame.width()) * 4;
    if (last.size() == n)
      for (int y = 0; y < frame.height(); ++y)
        if ((y < drawn.y0 || y >= drawn.y1) && !std::equal(b + y * rowBytes, b + (y + 1) * rowBytes, &last[y * rowBytes]))
          ++log.changedOutsideDrawn;
    last.assign(b, b + n);
    if (shown) shown(frame);
  };
  const RunOutcome outcome = rig.Run(script);
  EXPECT_EQ(outcome.status, 0) << outcome.message;
  log.skipped = renderer.framesSkipped();
  log.banded = renderer.framesPartial();
  renderer.present = shown;
  return log;
}

FrameLog ExpectSameFrames(const std::string& scene, const std::string& script) {
  const FrameLog drawn = Run(scene, script, false), skipping = Run(scene, script, true);
  EXPECT_EQ(drawn.frames.size(), skipping.frames.size());
  for (size_t i = 0; i < std::min(drawn.frames.size(), skipping.frames.size()); ++i) {
    EXPECT_EQ(drawn.frames[i], skipping.frames[i]) << "frame " << i << " of " << drawn.frames.size();
    if (drawn.frames[i] != skipping.frames[i]) break;
  }
  EXPECT_EQ(drawn.skipped + drawn.banded, 0u);
  EXPECT_EQ(skipping.changedOutsideDrawn, 0u);
  // The runs have still moments: some frames must have been left as they were.
  EXPECT_GT(skipping.skipped, 0u);
  return skipping;
}

TEST(FrameSkip, StartUpLoadingAndTheHomeSceneShowWhatAFullDrawShows) {
  ExpectSameFrames("",
                   "wait 2\n"
                   "tap ValiderPrivacyPolicy\n"
                   "tap MoreGameButton\n"
                   "wait 1.5\n"
                   "tap CloseMoreGamePanel\n"
                   "wait 1\n"
                   "tap ColorBook\n"
                   "wait 1.5\n"
                   "tap PagesBack\n"
                   "wait 1.5\n");
}

TEST(FrameSkip, TheBookScrolledByFingerFlickAndWheelShowsWhatAFullDrawShows) {
  const FrameLog log = ExpectSameFrames("",
                   "wait 2\n"
                   "tap ValiderPrivacyPolicy\n"
                   "tap ColorBook\n"
                   "wait 1\n"
                   "drag 130 120 134 330 0.3\n"
                   "wait 0.8\n"
                   "down 140 350\n"
                   "move 139.5 330.25\n"
                   "move 141 301.6\n"
                   "move 138 250.3\n"
                   "move 140 180.7\n"
                   "up\n"
                   "wait 1\n"
                   "tap Category_2\n"
                   "wait 0.7\n"
                   "drag 135 130 130 300 0.2\n"
                   "wait 0.5\n"
                   "tap CustomSize\n"
                   "wheel -2\n"
                   "wait 0.4\n"
                   "wheel 1\n"
                   "wait 0.6\n");
  EXPECT_GT(log.banded, 20u);
}

TEST(FrameSkip, GlowStrokesShowWhatAFullDrawShows) {
  ExpectSameFrames("Glow",
                   "wait 1.5\n"
                   "drag 60 250 200 300 0.4\n"
                   "tap Pen_2\n"
                   "down 100 150\n"
                   "move 140 190\n"
                   "move 180 150\n"
                   "move 140 110\n"
                   "up\n"
                   "wait 0.6\n"
                   // A long winding stroke over the settled ones, drawn again only round its end.
                   "tap _RandomColor\n"
                   "down 60 320\n"
                   "move 90 300\nmove 120 330\nmove 150 290\nmove 180 330\nmove 210 300\n"
                   "move 200 250\nmove 160 230\nmove 120 260\nmove 80 220\nmove 70 170\n"
                   "move 110 140\nmove 160 170\nmove 200 140\nmove 190 100\n"
                   "up\n"
                   "wait 0.5\n"
                   "tap Undo\n"
                   "wait 0.4\n");
}

TEST(FrameSkip, PaintingZoomPanelsUndoAndLeavingShowWhatAFullDrawShows) {
  const FrameLog log = ExpectSameFrames("Coloring",
                   "wait 1.6\n"
                   "tap-at 135 250\n"
                   "wait 0.3\n"
                   "tap BrushToggle\n"
                   "drag 75 225 200 275 0.4\n"
                   "tap Color_3\n"
                   "drag 60 150 210 170 0.2\n"
                   "tap ZoomIn\n"
                   "wait 0.4\n"
                   "tap BrushToggle\n"
                   "drag 100 200 180 260 0.3\n"
                   "tap ZoomOut\n"
                   "wait 0.3\n"
                   "tap fillToggle\n"
                   "tap Color_5\n"
                   "tap-at 15 100\n"
                   "wait 0.8\n"
                   "tap ZoomOut\n"
                   "wait 0.3\n"
                   "pinch 135 250 40 90 0.4\n"
                   "wait 0.2\n"
                   "tap Valide\n"
                   "wait 0.5\n"
                   "tap BackToGamePlay\n"
                   "wait 0.3\n"
                   "tap UndoButton\n"
                   "wait 0.3\n"
                   "tap BackWithoutSave\n"
                   "wait 2.5\n");
  // Strokes change only some rows of the screen: those frames were drawn in part.
  EXPECT_GT(log.banded, 0u);
}

}  // namespace
}  // namespace cb::test
