// Pan of the colouring page while zoomed in: one finger (or the mouse) drags the picture, the
// camera follows smoothly, glides on after release, and never leaves the zoomed picture.
#pragma once

#include "app/canvas/DrawModes.h"
#include "engine/core/Engine.h"

namespace cb {
class Camera;
class RectTransform;
}  // namespace cb

class CameraDrag final : public cb::Component {
 public:
  cb::Camera* targetCamera = nullptr;
  // The painter's mode: the pan and zoom work only in zoom mode. Null: no page.
  Mode* drawMode = nullptr;
  cb::Vector3 currentTouchPosition, previousTouchPosition;
  cb::Vector3 offset;
  cb::Vector3 firstTouchPosition;
  cb::Vector3 targetCameraPosition;
  cb::Vector2 yClamp, xClamp;
  float speed = 10;
  float maxSpeed = 10;
  float xDistance = 0, yDistance = 0;
  float xMirrorPosition = 0, yMirrorPosition = 0;
  float initialOrthographicSize = 0;
  cb::Vector2 initialCameraPosition;
  float difference = 0;
  static inline bool touchBegan = false;
  static inline bool isRunning = false;
  static inline bool isCameraDraging = false;
  bool isCameraMoved = false;
  bool rightClickBegan = false;
  bool IsPointerOverUIObject = false;
  float BottomSize = 0, TopSize = 0;

  void SetupCameraDrag(cb::RectTransform* size);
  void PointerOverImage(bool value);
  void TouchBegan(cb::Vector2 screenTouchPosition);
  void TouchMoved(cb::Vector2 screenTouchPosition);
  void TouchRelease();
  cb::Vector3 GetTargetPosition() const { return targetCameraPosition; }

  void Update() override;
  void LateUpdate() override;

 private:
  cb::Vector3 World(cb::Vector2 screen) const;
  void OnDragBegan(cb::Vector2 pointer);
};
