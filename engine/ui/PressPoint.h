// Where a finger can press an object: a point of its screen rectangle at which a press reaches
// it as the event system delivers presses — not under another object, inside every mask that
// clips it, on its outline for a world-space collider. The headless runner taps and locates
// objects by it, so a script never presses something that covers its target.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace cb {

class EventSystem;
class GameObject;

struct PressPoint {
  std::optional<Vector2> point;  // screen pixels: the middle of the rectangle whenever it can be
  // Without a point: what a press at the middle meets instead ("covered by \"Path\"", ...).
  std::string blocked;
};

// `rect` is the object's screen rectangle; the canvases' layout is taken as it stands.
PressPoint FindPressPoint(EventSystem& events, const GameObject& object, const Rect& rect);

}  // namespace cb
