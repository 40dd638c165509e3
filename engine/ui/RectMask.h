// Clips the drawing and the pointer hits of its children to its rectangle (a scroll view's
// viewport). Clipping is by the rectangle's screen bounds.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiKinds.h"

namespace cb {

class RectMask : public Component {
 public:
  RectMask() { AddKind(ui_kind::RectMask); }
};

}  // namespace cb
