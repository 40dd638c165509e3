// The glow page's buttons: each object is named after the handler of the creator it calls.
#pragma once

#include <vector>

#include "app/glow/LineCreator.h"

namespace layout {

struct GlowButton {
  enum class Panel { Top, Share };
  const char* name;
  void (LineCreator::*handler)();
  Panel panel;
  float anchorX;  // 0 left edge, 1 right edge of the bar (the share panel centres on its middle)
  float x;
  const char* art;
};

const std::vector<GlowButton>& GlowButtons();

}  // namespace layout
