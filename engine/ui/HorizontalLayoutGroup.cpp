// Row arithmetic.
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace cb {

// Adds up the children's widths and takes the tallest height. Spacing counts between neighbours
// only: three children 100 wide with spacing 10 need 320 plus padding. The empty check keeps the
// unsigned count minus one from wrapping.
Vector2 HorizontalLayoutGroup::PreferredSize() const {
  const auto& children = LayoutChildren();
  float w = 0, h = 0;
  for (RectTransform* c : children) {
    Vector2 s = c->size();
    w += s.x;
    h = std::max(h, s.y);
  }
  if (!children.empty()) w += spacing * (children.size() - 1);
  return {w + padding.horizontal(), h + padding.vertical()};
}

void HorizontalLayoutGroup::SetLayout() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  Vector2 size = self->size();
  float innerH = size.y - padding.vertical();
  Vector2 preferred = PreferredSize();
  // In a 400 wide group a 320 wide row centred starts 40 past the left padding.
  float x = padding.left + (size.x - preferred.x) * AlignX();
  for (RectTransform* c : LayoutChildren()) {
    Vector2 s = c->size();
    if (childControlHeight) s.y = innerH;
    float y = padding.top + (innerH - s.y) * AlignY();
    PlaceChild(*c, x, y, s);
    x += s.x + spacing;
  }
}

}  // namespace cb
