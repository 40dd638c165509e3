// Moves a child of a layout group off the place the group gives it, by a fixed offset in its
// parent's units (a chosen swatch standing higher than the rest of its row), while the group
// goes on arranging it with the others.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class LayoutNudge final : public Component {
 public:
  Vector2 offset;
};

}  // namespace cb
