// Zoom of the colouring page: pinch, wheel and zoom buttons change the canvas camera's target
// half-height within its limits, and the camera eases towards it. Only in zoom mode.
#pragma once

#include "app/canvas/DrawModes.h"
#include "engine/core/Engine.h"

namespace cb {
class Camera;
}

class CameraZoom final : public cb::Component {
 public:
  static inline bool zoomStartedBefore = false;
  static inline bool isCameraZooming = false;
  cb::Camera* targetCamera = nullptr;
  // The painter's mode: the pan and zoom work only in zoom mode, and zooming switches to it. Null: no page.
  Mode* drawMode = nullptr;
  // (minimum, maximum) of the target half-height.
  static inline cb::Vector2 cameraScope{2, 5};
  float speed = 5;
  cb::Vector2 firstTouchPosition, secondTouchPosition;
  bool twoTouchesOrMoreDetected = false;
  static inline bool isRunning = false;
  bool enableWheelZoom = true;
  static inline float currentOrthographicSize = 0;
  static inline float initialOrthographicSize = 0;
  float currentDistance = 0, initialDistance = 0;
  float offset = 0;
  // Half-height change per pixel of pinch, and per unit of button or wheel zoom a second.
  float factor = 0.01f;
  // Step of the wheel zoom.
  float zoomInOutValue = 0;

  void SetupCamera(cb::Vector2 OrthographicSize);
  void ZoomIn(float value);
  void ZoomOut(float value);
  void OnZoomInPress();
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();
  static void ResetZoom();

  void Update() override;
  void LateUpdate() override;

  // A press on a zoom button zooms one clear step at once (the camera eases there); held past
  // `holdDelay` seconds, it goes on zooming smoothly by `holdZoomPerSecond` times a second.
  float buttonStep = 1.3f;
  float holdDelay = 0.35f;
  float holdZoomPerSecond = 2.3f;
  // The zoom button held down: +1 zooming in, -1 out, 0 none. The pan reads it too.
  static inline int heldButton = 0;

 private:
  void PressZoomButton(int direction);
  float heldFor_ = 0;
};
