// A polygon on a world-space object (a shape of a picture the child taps). When the primary
// pointer presses inside it, as seen through a camera that draws its layer, the topmost such
// collider reports the press: to every IMouseDownHandler on its object and to onMouseDown.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class PolygonCollider2D : public Component {
 public:
  std::vector<Vector2> points;  // local space, in order around the outline
  Vector2 offset;
  // Ignore presses that land on the user interface.
  bool blockedByUi = false;
  UiEvent<> onMouseDown;

  // Even-odd test of a world point.
  bool OverlapPoint(Vector2 world) const;
  // World-space bounds of the polygon.
  Rect WorldBounds() const;
  // The sorting order of a renderer on the same object (0 without one); the higher wins a press.
  int SortingOrder() const;
  void Press();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cb
