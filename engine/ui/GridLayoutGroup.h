// Children in a grid of equal cells, row by row from the upper left: as many columns as fit the
// width, or a fixed number of columns or rows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace cb {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 PreferredSize() const override;

 private:
  // Columns and rows for `count` children in the current width.
  void Grid(int count, int& columns, int& rows) const;
};

}  // namespace cb
