// Zoom and pan of the colouring page: the limits of the size and of the position, the glide to
// them, the restart of the pan after a pinch, and what draw mode and a held zoom button leave
// alone. The canvas camera is set up as the canvas start does on a 1080×1920 screen.
#include <gtest/gtest.h>

#include "app/canvas/CameraDrag.h"
#include "app/canvas/CameraZoom.h"
#include "app/canvas/DrawManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace cb {
namespace {

constexpr float kUnzoomed = 960, kBottomBar = 250, kTopBar = 170;

class CameraZoomDragTest : public ::testing::Test {
 protected:
  CameraZoomDragTest() {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>();
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    engine = std::make_unique<Engine>(std::move(options));
    engine->AddService<Renderer>(*engine).SetScreenSize(1080, 1920);
    input = &engine->AddService<Input>();

    painter = engine->CreateObject("DrawManager")->AddComponent<DrawManager>();
    painter->mode = Mode::Zoom;
    GameObject* camObject = engine->CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 0, -10};
    cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = kUnzoomed;
    zoom = camObject->AddComponent<CameraZoom>();
    zoom->targetCamera = cam;
    zoom->factor = 0.9f;
    zoom->speed = 8;
    zoom->zoomInOutValue = 6000;
    drag = camObject->AddComponent<CameraDrag>();
    drag->targetCamera = cam;
    zoom->drawMode = drag->drawMode = &painter->mode;
    auto* area = engine->CreateObject("CustomSize")->AddComponent<RectTransform>();
    area->SetOffsetMin({0, kBottomBar});
    area->SetOffsetMax({0, -kTopBar});
    zoom->SetupCamera({150, kUnzoomed});
    drag->SetupCameraDrag(area);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine->RunFrame();
      input->BeginFrame();
    }
  }
  Vector2 Position() const { return cam->transform().position().xy(); }
  // Zooms to a target half-height with the wheel's step function, then lets the camera settle.
  void ZoomTo(float size) {
    CameraZoom::currentOrthographicSize = size;
    Frames(120);
  }
  // A mouse drag by `by` screen pixels from the centre, over `steps` frames, held afterwards
  // for `hold` frames, then released.
  void MouseDrag(Vector2 by, int steps = 20, int hold = 120) {
    const Vector2 from{540, 960};
    input->MouseMove(from);
    input->MouseButton(0, true);
    Frames();
    for (int i = 1; i <= steps; ++i) {
      input->MouseMove(from + by * (static_cast<float>(i) / steps));
      Frames();
    }
    Frames(hold);
    input->MouseButton(0, false);
    Frames();
  }
  void Pinch(Vector2 centre, float from, float to, int steps) {
    input->TouchDown(0, centre - Vector2{from / 2, 0});
    input->TouchDown(1, centre + Vector2{from / 2, 0});
    Frames();
    for (int i = 1; i <= steps; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / steps;
      input->TouchMove(0, centre - Vector2{d / 2, 0});
      input->TouchMove(1, centre + Vector2{d / 2, 0});
      Frames();
    }
  }

  std::unique_ptr<Engine> engine;
  Input* input = nullptr;
  DrawManager* painter = nullptr;
  Camera* cam = nullptr;
  CameraZoom* zoom = nullptr;
  CameraDrag* drag = nullptr;
};

TEST_F(CameraZoomDragTest, UnzoomedThePageCannotBePanned) {
  for (Vector2 by : {Vector2{400, 0}, Vector2{-400, 300}, Vector2{0, -600}}) {
    MouseDrag(by);
    EXPECT_EQ(Position(), Vector2(0, 0));
  }
}

TEST_F(CameraZoomDragTest, ZoomStopsAtItsLimitsAndTheCameraEasesThere) {
  // Holding the zoom-in button for three seconds asks for far more than the limit.
  zoom->OnZoomInPress();
  Frames(180);
  zoom->OnZoomInPressRelease();
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 150);
  Frames(60);
  EXPECT_NEAR(cam->orthographicSize, 150, 0.5f);
  EXPECT_GE(cam->orthographicSize, 150);

  // Twenty wheel notches out come back to the unzoomed size and no further.
  for (int i = 0; i < 20; ++i) {
    input->Wheel(-1);
    Frames();
  }
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, kUnzoomed);
  Frames(90);
  EXPECT_NEAR(cam->orthographicSize, kUnzoomed, 0.5f);
  EXPECT_LE(cam->orthographicSize, kUnzoomed);

  // A pinch wider than the screen stops at the near limit too.
  Pinch({540, 960}, 100, 2000, 30);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 150);
}

TEST_F(CameraZoomDragTest, SpreadingByHalfTheScreenWidthZoomsInAboutTwice) {
  Pinch({540, 1000}, 200, 740, 30);
  input->TouchUp(0);
  input->TouchUp(1);
  Frames(60);
  const float zoomed = kUnzoomed / cam->orthographicSize;
  EXPECT_GT(zoomed, 1.8f);
  EXPECT_LT(zoomed, 2.2f);
}

TEST_F(CameraZoomDragTest, ZoomedInThePanRangeIsTheWidthZoomingRemovedAndTheBarsFormula) {
  const float size = 480, difference = kUnzoomed - size, span = kUnzoomed - 150;
  ZoomTo(size);
  const float aspect = cam->aspect();
  EXPECT_FLOAT_EQ(aspect, 1080.0f / 1920.0f);

  // The finger's world position moves with the camera, so a drag moves the camera by only a
  // fraction of its length; these drags are long enough to reach every edge.
  MouseDrag({-6000, 0});  // the finger goes left: the camera goes right, as far as it may
  EXPECT_FLOAT_EQ(Position().x, difference * aspect);
  MouseDrag({10000, 0});
  EXPECT_FLOAT_EQ(Position().x, -difference * aspect);
  MouseDrag({0, -10000});
  EXPECT_FLOAT_EQ(Position().y, difference * ((size - kTopBar) / span + 1));
  MouseDrag({0, 10000});
  EXPECT_FLOAT_EQ(Position().y, -difference * ((size - kBottomBar) / span + 1));
  // At the edge the drag starts again: moving back leaves the edge at once.
  MouseDrag({0, -100}, 10, 60);
  EXPECT_GT(Position().y, -difference * ((size - kBottomBar) / span + 1) + 20);
}

TEST_F(CameraZoomDragTest, ZoomingOutPullsAPannedCameraBackInsideTheNewRange) {
  ZoomTo(300);
  MouseDrag({-900, -900});
  ASSERT_GT(Position().x, 100);
  CameraZoom::currentOrthographicSize = kUnzoomed;
  Frames(200);
  EXPECT_EQ(Position(), Vector2(0, 0));
}

TEST_F(CameraZoomDragTest, APinchThenOneFingerRestartsThePanWithoutAJump) {
  Pinch({540, 960}, 200, 740, 30);
  input->TouchUp(1);
  Frames();
  Frames(60);
  const Vector2 before = Position();
  // The remaining finger moved 270 px during the pinch; a pan from its first place would jump.
  input->TouchMove(0, {400, 960});
  Frames();
  input->TouchMove(0, {396, 960});
  Frames(30);
  const Vector2 after = Position();
  EXPECT_LT(Vector2::Distance(before, after), 6.0f) << "from " << before.x << " to " << after.x;
  EXPECT_GT(after.x, before.x);  // the finger went left, the view follows it
  input->TouchUp(0);
  Frames();
}

TEST_F(CameraZoomDragTest, InDrawModeNeitherPinchNorDragChangesTheView) {
  ZoomTo(500);
  painter->mode = Mode::Draw;
  const Vector2 at = Position();
  Pinch({540, 960}, 200, 740, 20);
  input->TouchUp(0);
  input->TouchUp(1);
  Frames(30);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 500);
  MouseDrag({-500, 300});
  EXPECT_EQ(Position(), at);
  EXPECT_NEAR(cam->orthographicSize, 500, 0.01f);
}

TEST_F(CameraZoomDragTest, AHeldZoomButtonDoesNotPan) {
  ZoomTo(600);
  // The press lands on the button: its handler runs before the pan sees the same press.
  input->MouseMove({900, 1850});
  input->MouseButton(0, true);
  zoom->OnZoomInPress();
  Frames(40);
  input->MouseButton(0, false);
  zoom->OnZoomInPressRelease();
  Frames(60);
  EXPECT_LT(CameraZoom::currentOrthographicSize, 600);
  EXPECT_EQ(Position(), Vector2(0, 0));
}

}  // namespace
}  // namespace cb
