// Children one under the other from the top, each at its own height (or the group's width when
// the group controls it).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace cb {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;  // children take the inner width

  void SetLayout() override;
  Vector2 PreferredSize() const override;
};

}  // namespace cb
