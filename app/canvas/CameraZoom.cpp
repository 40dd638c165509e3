/*
 * Keeps one shared zoom target, currentOrthographicSize, which pinch, wheel and held buttons
 * change in Update and LateUpdate limits and eases the camera towards. A smaller value means a
 * closer view. SetupCamera has to run first to set the limits and the starting size, and
 * CameraDrag reads the target and the pinch and button flags to fit its pan to the zoom.
 */
#include "app/canvas/CameraZoom.h"

#include "app/canvas/CameraDrag.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

void CameraZoom::SetupCamera(cb::Vector2 OrthographicSize) {
  cameraScope = OrthographicSize;
  isRunning = true;
  heldButton = 0;
  zoomStartedBefore = isCameraZooming = false;
  // Without a camera the zoom starts from the upper limit, the widest view.
  currentOrthographicSize = initialOrthographicSize = targetCamera ? targetCamera->orthographicSize : OrthographicSize.y;
}

void CameraZoom::ZoomIn(float value) {
  if (drawMode) *drawMode = Mode::Zoom;
  // Scaling by the frame time keeps the rate independent of the frame rate: factor 0.01, value
  // 30000 and a 0.02 s frame change the target by 6.
  currentOrthographicSize -= factor * value * engine().time.deltaTime();
}

void CameraZoom::ZoomOut(float value) {
  if (drawMode) *drawMode = Mode::Zoom;
  currentOrthographicSize += factor * value * engine().time.deltaTime();
}

void CameraZoom::OnZoomInPress() {
  CameraDrag::isRunning = false;
  heldButton = 1;
}

void CameraZoom::OnZoomInPressRelease() {
  CameraDrag::isRunning = true;
  heldButton = 0;
}

void CameraZoom::OnZoomOutPress() {
  CameraDrag::isRunning = false;
  heldButton = -1;
}

void CameraZoom::OnZoomOutPressRelease() {
  CameraDrag::isRunning = true;
  heldButton = 0;
}

// Only the target changes; LateUpdate eases the camera back.
void CameraZoom::ResetZoom() { currentOrthographicSize = initialOrthographicSize; }

void CameraZoom::Update() {
  // Buttons come before the mode test because ZoomIn and ZoomOut switch to zoom mode themselves;
  // after it, a press in draw mode would do nothing.
  if (heldButton > 0) ZoomIn(buttonZoomValue);
  if (heldButton < 0) ZoomOut(buttonZoomValue);
  if (!drawMode || !isRunning || *drawMode != Mode::Zoom) return;
  const cb::Input* input = cb::GetInput(engine());
  if (!input) return;
  if (input->touchCount() >= 2) {
    zoomStartedBefore = isCameraZooming = true;
    firstTouchPosition = input->GetTouch(0).position;
    secondTouchPosition = input->GetTouch(1).position;
    currentDistance = cb::Vector2::Distance(firstTouchPosition, secondTouchPosition);
    // The first pinch frame only records the distance, so the zoom does not jump by the fingers'
    // starting gap.
    if (!twoTouchesOrMoreDetected) {
      initialDistance = currentDistance;
      twoTouchesOrMoreDetected = true;
    }
    offset = initialDistance - currentDistance;
    if (offset != 0) {
      // Fingers spreading from 200 to 260 pixels give offset -60, so at factor 0.01 the target
      // shrinks by 0.6.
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
  // Clamping the stored target, not just the camera, means zooming back responds at once after
  // pushing past a limit.
  currentOrthographicSize = cb::Clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  targetCamera->orthographicSize =
      cb::Lerp(targetCamera->orthographicSize, currentOrthographicSize, speed * engine().time.smoothDeltaTime());
}
