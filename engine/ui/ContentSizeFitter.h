// Sizes its rectangle to the preferred size of the layout group or text on the same object, on
// either axis (a scroll view's content grows with its tiles).
#pragma once

#include "engine/core/Object.h"

namespace cb {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Called by the layout pass before the group places the children.
  void SetLayout();
};

}  // namespace cb
