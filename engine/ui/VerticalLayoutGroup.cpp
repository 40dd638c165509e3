// Column arithmetic.
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace cb {

// Stacks the children in a column: PreferredSize takes the widest child and the sum of heights,
// gaps and padding, and SetLayout uses that total to align the column before placing children
// downwards.
Vector2 VerticalLayoutGroup::PreferredSize() const {
  const auto& children = LayoutChildren();
  float w = 0, h = 0;
  for (RectTransform* c : children) {
    Vector2 s = c->size();
    h += s.y;
    w = std::max(w, s.x);
  }
  // The check matters because size() is unsigned: 0 - 1 would wrap to a huge number.
  if (!children.empty()) h += spacing * (children.size() - 1);
  return {w + padding.horizontal(), h + padding.vertical()};
}

void VerticalLayoutGroup::SetLayout() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  Vector2 size = self->size();
  float innerW = size.x - padding.horizontal();
  Vector2 preferred = PreferredSize();
  // With a height of 200, a preferred 120 and AlignY of 0.5, the column starts 40 below the top
  // padding.
  float y = padding.top + (size.y - preferred.y) * AlignY();
  for (RectTransform* c : LayoutChildren()) {
    Vector2 s = c->size();
    if (childControlWidth) s.x = innerW;
    float x = padding.left + (innerW - s.x) * AlignX();
    PlaceChild(*c, x, y, s);
    y += s.y + spacing;
  }
}

}  // namespace cb
