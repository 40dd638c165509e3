// Keeps its rectangle at a width-to-height ratio: one side from the other, fitted inside the
// parent, or covering the parent completely (envelope) and centred on it.
#pragma once

#include "engine/core/Object.h"

namespace cb {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public Component {
 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width ÷ height

  // Called by the layout pass before anything else of the object.
  void SetLayout();
};

}  // namespace cb
