// A frame that would come out as the last one is not drawn again. The screen must then show, on
// every frame, exactly what drawing everything would have shown: two runs of the real app, one
// drawing every frame, one skipping, are compared frame by frame through start-up, the loading
// panel, scene changes, strokes, fills, zoom, the finished-picture panel and undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/render/AppRig.h"

namespace cb::test {
namespace {

// Every presented frame's pixels, hashed, in order.
struct FrameLog {
  std::vector<uint64_t> frames;
  uint64_t skipped = 0;
};

FrameLog Run(const std::string& scene, const std::string& script, bool skip) {
  AppRig rig(scene, 270, 480, 0, 5);
  Renderer& renderer = rig.renderer();
  renderer.skipUnchangedFrames = skip;
  FrameLog log;
  auto shown = renderer.present;
  renderer.present = [&log, shown](const RenderTexture& frame) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto* b = reinterpret_cast<const unsigned char*>(frame.pixels());
    const size_t n = static_cast<size_t>(frame.width()) * frame.height() * 4;
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    log.frames.push_back(h);
    if (shown) shown(frame);
  };
  EXPECT_EQ(rig.RunScript(script), 0);
  log.skipped = renderer.framesSkipped();
  renderer.present = shown;
  return log;
}

void ExpectSameFrames(const std::string& scene, const std::string& script) {
  const FrameLog drawn = Run(scene, script, false), skipping = Run(scene, script, true);
  ASSERT_EQ(drawn.frames.size(), skipping.frames.size());
  for (size_t i = 0; i < drawn.frames.size(); ++i)
    ASSERT_EQ(drawn.frames[i], skipping.frames[i]) << "frame " << i << " of " << drawn.frames.size();
  EXPECT_EQ(drawn.skipped, 0u);
  // The runs have still moments: some frames must have been left as they were.
  EXPECT_GT(skipping.skipped, 0u);
}

TEST(FrameSkip, StartUpLoadingAndTheHomeSceneShowWhatAFullDrawShows) {
  ExpectSameFrames("", "wait 2.5\n");
}

TEST(FrameSkip, PaintingZoomPanelsUndoAndLeavingShowWhatAFullDrawShows) {
  ExpectSameFrames("Coloring",
                   "wait 1.6\n"
                   "tap-at 135 250\n"
                   "wait 0.3\n"
                   "tap BrushToggle\n"
                   "drag 75 225 200 275 0.4\n"
                   "tap Color_3\n"
                   "drag 60 150 210 170 0.2\n"
                   "tap ZoomIn\n"
                   "wait 0.4\n"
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
}

}  // namespace
}  // namespace cb::test
