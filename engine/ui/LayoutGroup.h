// Base of the layout groups: padding, spacing, where the block of children sits inside the
// rectangle, and the child list the layout pass arranges. Children are anchored at the group's
// upper-left corner, so their anchored y is negative downwards from the top.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"

namespace cb {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // Places the children now (the layout pass calls it top-down).
  virtual void SetLayout() = 0;

 protected:
  // The active children with a layout rectangle, in order (a reused buffer).
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Fraction (0, 0.5, 1) of the free space left of / above the block.
  float AlignX() const;
  float AlignY() const;
  // Places a child with its upper-left corner at (x, y) from the group's upper-left corner
  // (y downwards) and the given size.
  static void PlaceChild(RectTransform& child, float x, float y, Vector2 size);

 private:
  mutable std::vector<RectTransform*> children_;
};

}  // namespace cb
