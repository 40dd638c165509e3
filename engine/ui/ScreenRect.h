// Where an object is on the screen: the rectangle, in screen pixels (origin bottom-left), of a
// user-interface element or of a sprite seen by its camera. The headless runner taps and locates
// objects by it.
#pragma once

#include "engine/core/Math.h"

namespace cb {

class Camera;
class GameObject;

// The camera that shows a world-space object: the deepest active one that draws its layer.
Camera* CameraFor(const GameObject& object);

// False when the object has nothing on screen to measure.
bool GetScreenRect(const GameObject& object, Rect& out);

// What a script calls visible: active in the hierarchy, a screen rectangle that is not empty,
// and a scale above zero (closed panels are scaled to zero, not hidden). `rect` gets the
// rectangle when there is one, else zeros.
bool IsShownOnScreen(const GameObject& object, Rect* rect = nullptr);

}  // namespace cb
