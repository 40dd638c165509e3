// What a layout asks of an element whose size follows its content: a content size fitter reads
// the preferred size of the layout group or text on the same object.
#pragma once

#include "engine/core/Math.h"

namespace cb {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Canvas units.
  virtual Vector2 PreferredSize() const = 0;
};

}  // namespace cb
