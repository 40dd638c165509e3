// Shared parts of the layout groups.
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutNudge.h"
#include "engine/ui/RectTransform.h"

namespace cb {

// The returned list holds until the next call on the same group, which clears and refills it.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  children_.clear();
  for (auto& child : gameObject().children())
    if (child->activeSelf() && !child->destroyRequested())
      if (auto* rt = child->GetComponent<RectTransform>()) children_.push_back(rt);
  return children_;
}

// Relies on the enum running row by row: MiddleRight is 5, so 5 % 3 gives 1 across and 5 / 3 gives
// 0.5 down.
float LayoutGroup::AlignX() const { return static_cast<int>(childAlignment) % 3 * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<int>(childAlignment) / 3 * 0.5f; }

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vector2 size) {
  Vector2 pivot = child.pivot();
  const auto* nudged = child.gameObject().GetComponent<LayoutNudge>();
  const Vector2 nudge = nudged ? nudged->offset : Vector2{};
  // Turns a corner measured downwards into a pivot position measured upwards: x 10, y 20, size 100
  // by 40 and a centred pivot give (60, -40).
  child.Set({0, 1}, {0, 1}, pivot, {x + size.x * pivot.x + nudge.x, -(y + size.y * (1 - pivot.y)) + nudge.y}, size);
}

}  // namespace cb
