// The real colouring scene in this process, started as the runner starts the app on one picture
// and run until its page is ready. Tests and benchmarks then call the painter directly and step
// frames.
#pragma once

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AppRig.h"

namespace cb::test {

class ColoringPage : public AppRig {
 public:
  // Frames allowed for start-up: splash, catalogue, scene load, outline and first snapshot.
  static constexpr int kStartFrames = 240;

  ColoringPage(int category, int picture) : AppRig(Options(category, picture)) {}

  // Until the page is on the paint target and its first snapshot taken.
  bool Open() {
    return RunUntil([] { return DrawManager::instance && DrawManager::instance->StarDrawing && DrawManager::instance->CurrentOrder >= 0; });
  }

  DrawManager& painter() const { return *DrawManager::instance; }

  // The screen pixel over page pixel (x, y) (unzoomed: the drawing area lies 1:1 on the screen).
  Vector2 ScreenOf(int x, int y) const {
    const DrawManager& dm = painter();
    Vector3 local{x + 0.5f - dm.TextureDimensions.x / 2.0f, y + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
    Vector3 world = dm._CustomSize->transform().TransformPoint(local);
    Vector3 screen = dm.cam->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  Vector3 WorldOf(int x, int y) const {
    const DrawManager& dm = painter();
    Vector3 local{x + 0.5f - dm.TextureDimensions.x / 2.0f, y + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
    Vector3 world = dm._CustomSize->transform().TransformPoint(local);
    return {world.x, world.y, 0};
  }

 private:
  static AppRigOptions Options(int category, int picture) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-page";
    o.trace = true;
    o.launch.scene = "Coloring";
    o.launch.category = category;
    o.launch.picture = picture;
    o.frameLimit = kStartFrames;
    return o;
  }
};

}  // namespace cb::test
