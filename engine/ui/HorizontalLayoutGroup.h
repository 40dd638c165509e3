// Children side by side from the left, each at its own width (or the group's height when the
// group controls it).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace cb {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlHeight = false;  // children take the inner height

  void SetLayout() override;
  Vector2 PreferredSize() const override;
};

}  // namespace cb
