/*
 * Gathers pinch, wheel and button input in Update into one wanted half-height,
 * currentOrthographicSize, and in LateUpdate limits it and moves the camera part of the way there.
 * SetupCamera must run first, since it sets the limits and the isRunning flag that pinch and wheel
 * wait for. While a zoom button is down, the pan is held off through CameraDrag::isRunning.
 */
#include "app/canvas/CameraZoom.h"

#include <cmath>

#include "app/canvas/CameraDrag.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

void CameraZoom::SetupCamera(cb::Vector2 OrthographicSize) {
  cameraScope = OrthographicSize;
  isRunning = true;
  heldButton = 0;
  zoomStartedBefore = isCameraZooming = false;
  currentOrthographicSize = initialOrthographicSize = targetCamera ? targetCamera->orthographicSize : OrthographicSize.y;
}

void CameraZoom::ZoomIn(float value) {
  if (drawMode) *drawMode = Mode::Zoom;
  currentOrthographicSize -= factor * value * engine().time.deltaTime();
}

void CameraZoom::ZoomOut(float value) {
  if (drawMode) *drawMode = Mode::Zoom;
  currentOrthographicSize += factor * value * engine().time.deltaTime();
}

void CameraZoom::PressZoomButton(int direction) {
  CameraDrag::isRunning = false;
  heldButton = direction;
  heldFor_ = 0;
  if (drawMode) *drawMode = Mode::Zoom;
  // One tap is one step a child can see, from where the zoom is heading.
  currentOrthographicSize = direction > 0 ? currentOrthographicSize / buttonStep : currentOrthographicSize * buttonStep;
}

void CameraZoom::OnZoomInPress() { PressZoomButton(1); }

void CameraZoom::OnZoomInPressRelease() {
  CameraDrag::isRunning = true;
  heldButton = 0;
}

void CameraZoom::OnZoomOutPress() { PressZoomButton(-1); }

void CameraZoom::OnZoomOutPressRelease() {
  CameraDrag::isRunning = true;
  heldButton = 0;
}

void CameraZoom::ResetZoom() { currentOrthographicSize = initialOrthographicSize; }

void CameraZoom::Update() {
  if (heldButton != 0) {
    heldFor_ += engine().time.deltaTime();
    // Held on, the size changes by the same ratio every second: steady to the eye at any zoom.
    if (heldFor_ > holdDelay && factor > 0) {
      // ZoomIn and ZoomOut multiply by factor and the frame time, so the division cancels factor:
      // at size 500 and 2.3 per second, a frame of 1/60 s changes the size by 0.833 * 500 / 60,
      // about 6.9.
      const float value = std::log(holdZoomPerSecond) * currentOrthographicSize / factor;
      if (heldButton > 0) ZoomIn(value);
      else ZoomOut(value);
    }
  }
  if (!drawMode || !isRunning || *drawMode != Mode::Zoom) return;
  const cb::Input* input = cb::GetInput(engine());
  if (!input) return;
  if (input->touchCount() >= 2) {
    zoomStartedBefore = isCameraZooming = true;
    firstTouchPosition = input->GetTouch(0).position;
    secondTouchPosition = input->GetTouch(1).position;
    currentDistance = cb::Vector2::Distance(firstTouchPosition, secondTouchPosition);
    // The first frame with two fingers only records their distance, so the size does not jump by
    // the whole gap.
    if (!twoTouchesOrMoreDetected) {
      initialDistance = currentDistance;
      twoTouchesOrMoreDetected = true;
    }
    // Fingers moving apart give a negative offset and so a smaller half-height: from 200 to 260
    // pixels at factor 0.01 takes off 0.6.
    offset = initialDistance - currentDistance;
    if (offset != 0) {
      currentOrthographicSize += offset * factor;
      initialDistance = currentDistance;
    }
  } else {
    twoTouchesOrMoreDetected = isCameraZooming = false;
  }
  if (enableWheelZoom) {
    float wheel = input->mouseScrollDelta();
    if (wheel > 0) ZoomIn(zoomInOutValue);
    if (wheel < 0) ZoomOut(zoomInOutValue);
  }
}

void CameraZoom::LateUpdate() {
  if (!drawMode || !targetCamera) return;
  // Limited each frame, so a button held at the limit builds up no excess to undo later.
  currentOrthographicSize = cb::Clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  targetCamera->orthographicSize =
      cb::Lerp(targetCamera->orthographicSize, currentOrthographicSize, speed * engine().time.smoothDeltaTime());
}
