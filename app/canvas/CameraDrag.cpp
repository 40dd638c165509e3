/*
 * Pans the camera in two stages: Update turns touches or mouse into world-space anchor points, and
 * LateUpdate moves the camera opposite to the pointer's travel, eased and clamped. SetupCameraDrag
 * must run first, while the camera shows the whole page, because the pan limits are measured from
 * that size. The limits also follow the zoom target that CameraZoom shares through its statics.
 * CameraZoom's flags and this class's static isRunning keep a pinch or a held zoom button from
 * panning as well.
 */
#include "app/canvas/CameraDrag.h"

#include "app/canvas/CameraZoom.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void CameraDrag::SetupCameraDrag(cb::RectTransform* size) {
  // These three flags are static, so a drag left over from an earlier page would carry on here if
  // they were not cleared.
  isRunning = touchBegan = isCameraDraging = false;
  maxSpeed = speed;
  rightClickBegan = false;
  initialOrthographicSize = targetCamera ? targetCamera->orthographicSize : 0;
  if (size) {
    // The upper offset is negative when the area ends below the canvas top, so both are kept as
    // positive distances. The layout must be final before this is read.
    BottomSize = std::fabs(size->offsetMin().y);
    TopSize = std::fabs(size->offsetMax().y);
  }
}

// The flag is stored inverted: true means the pointer is on the picture, and false makes Update
// return early.
void CameraDrag::PointerOverImage(bool value) { IsPointerOverUIObject = !value; }

cb::Vector3 CameraDrag::World(cb::Vector2 screen) const {
  cb::Vector3 w = targetCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, 0};
}

// Anchors a drag: offset is the vector from the camera to the touch, and speed returns to full
// after an earlier release halved it. It also re-anchors the drag when one finger remains after a
// pinch.
void CameraDrag::TouchBegan(cb::Vector2 p) {
  touchBegan = true;
  speed = maxSpeed;
  targetCameraPosition = targetCamera->transform().position();
  cb::Vector3 w = World(p);
  currentTouchPosition = previousTouchPosition = firstTouchPosition = w;
  offset = w - targetCamera->transform().position();
}

void CameraDrag::TouchMoved(cb::Vector2 p) {
  isCameraDraging = true;
  currentTouchPosition = previousTouchPosition = World(p);
}

void CameraDrag::TouchRelease() {
  // After the finger lifts the camera glides on to its last target at half speed.
  speed = maxSpeed * 0.5f;
  // The touch points are kept and LateUpdate does not test these flags, so the last target stays
  // in force during the glide.
  isCameraDraging = touchBegan = rightClickBegan = false;
}

void CameraDrag::OnDragBegan(cb::Vector2 pointer) {
  isRunning = true;
  isCameraMoved = false;
  rightClickBegan = true;
  TouchBegan(pointer);
  cb::Vector3 c = targetCamera->transform().position();
  initialCameraPosition = {c.x, c.y};
}

void CameraDrag::Update() {
  const cb::Input* input = cb::GetInput(engine());
  if (!drawMode || !targetCamera || !input || *drawMode != Mode::Zoom || IsPointerOverUIObject) return;

  // The press on a zoom button is a press too, seen after the button has stopped the pan: it must
  // not start a drag, or the zooming would pan the picture under the held pointer.
  const bool zoomButtonHeld = CameraZoom::heldButton != 0;
  const bool fingerDown = input->touchCount() > 0 && input->GetTouch(0).phase == cb::TouchPhase::Began;
  if (!zoomButtonHeld) {
    if (fingerDown) OnDragBegan(input->GetTouch(0).position);
    else if (input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1)) OnDragBegan(input->mousePosition());
  }
  // A zoom button lowers this flag on press, which ends the frame's pan handling here.
  if (!isRunning) return;

  if (input->touchCount() == 1 && !CameraZoom::isCameraZooming) {
    const cb::Touch& touch = input->GetTouch(0);
    if (touch.phase == cb::TouchPhase::Began) {
      TouchBegan(touch.position);
    } else if (touch.phase == cb::TouchPhase::Moved) {
      // After a pinch the pan starts again from the finger that stayed, without a jump.
      if (CameraZoom::zoomStartedBefore) {
        CameraZoom::zoomStartedBefore = false;
        TouchBegan(touch.position);
      } else {
        TouchMoved(touch.position);
      }
    } else if (touch.phase == cb::TouchPhase::Ended && !CameraZoom::zoomStartedBefore && touchBegan) {
      TouchRelease();
    }
  }
  if (input->touchCount() == 0) {
    // The release is handled before the held-pointer move below, so the cleared flags keep this
    // frame's position out of the drag.
    if (input->GetMouseButtonUp(0) || input->GetMouseButtonUp(1)) {
      if (rightClickBegan) {
        isRunning = false;
        TouchRelease();
      } else if (touchBegan) {
        TouchRelease();
      }
    }
    if (touchBegan || rightClickBegan) TouchMoved(input->mousePosition());
  }
  cb::Vector3 c = targetCamera->transform().position();
  // Latches until the next OnDragBegan; the small threshold keeps a still press from counting as a
  // move.
  if (!isCameraMoved && cb::Vector2::Distance({c.x, c.y}, initialCameraPosition) > 0.005f) isCameraMoved = true;
}

void CameraDrag::LateUpdate() {
  if (!drawMode || !targetCamera) return;
  difference = initialOrthographicSize - CameraZoom::currentOrthographicSize;
  if (difference > 0) {
    const float a = targetCamera->aspect(), m = CameraZoom::cameraScope.x, s = initialOrthographicSize;
    const float current = CameraZoom::currentOrthographicSize;
    const float span = s - m != 0 ? s - m : 1;
    xClamp = {-difference * a, difference * a};
    // With a full size of 1000, a minimum of 150, a target of 500 and TopSize 170, difference is
    // 500 and span 850, so the upper limit is 500 * (330 / 850 + 1), about 694.
    yClamp.y = difference * ((current - TopSize) / span + 1);
    yClamp.x = -difference * ((current - BottomSize) / span + 1);
  } else {
    // At full size both limits are 0, which holds the camera at the centre.
    xClamp = yClamp = {0, 0};
  }
  cb::Vector3 c = targetCamera->transform().position();
  targetCameraPosition = c;
  xDistance = currentTouchPosition.x - firstTouchPosition.x;
  yDistance = currentTouchPosition.y - firstTouchPosition.y;
  // The target is the starting camera position minus the finger's travel. With the camera at 0, a
  // touch at 100 gives offset 100; moving to 130 gives 100 - (30 + 100) = -30.
  xMirrorPosition = firstTouchPosition.x - (xDistance + offset.x);
  yMirrorPosition = firstTouchPosition.y - (yDistance + offset.y);
  const float t = speed * engine().time.smoothDeltaTime();
  float x = cb::Clamp(cb::Lerp(c.x, xMirrorPosition, t), std::min(xClamp.x, xClamp.y), std::max(xClamp.x, xClamp.y));
  float y = cb::Clamp(cb::Lerp(c.y, yMirrorPosition, t), std::min(yClamp.x, yClamp.y), std::max(yClamp.x, yClamp.y));
  // At an edge the drag starts again from here, so moving back leaves the edge at once.
  if (x == xClamp.x || x == xClamp.y) {
    firstTouchPosition.x = currentTouchPosition.x;
    offset.x = currentTouchPosition.x - x;
  }
  if (y == yClamp.x || y == yClamp.y) {
    firstTouchPosition.y = currentTouchPosition.y;
    offset.y = currentTouchPosition.y - y;
  }
  targetCamera->transform().SetPosition({x, y, c.z});
}
