// Grid arithmetic.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace cb {

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
  columns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    int r = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    columns = std::max(1, (count + r - 1) / r);
  } else if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    float inner = rt->size().x - padding.horizontal();
    // n cells have only n - 1 gaps, so one gap is added before dividing: an inner width of 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit
    // from being rounded down.
    columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  // Unused columns are dropped, so a short single row is measured and aligned by the cells it has.
  if (count > 0) columns = std::min(columns, count);
  rows = count > 0 ? (count + columns - 1) / columns : 0;
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int count = static_cast<int>(LayoutChildren().size());
  int columns, rows;
  Grid(count, columns, rows);
  // Without the zero case, no rows would give a height of minus one gap.
  auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
  return {padding.horizontal() + extent(columns, cellSize.x, spacing.x),
          padding.vertical() + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  const auto& children = LayoutChildren();
  int count = static_cast<int>(children.size());
  int columns, rows;
  Grid(count, columns, rows);
  Vector2 size = self->size();
  float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  // The alignment factor shares out the space left beside the block: 0 keeps it at the left
  // padding, 1 moves it to the far side.
  float x0 = padding.left + (size.x - padding.horizontal() - blockW) * AlignX();
  float y0 = padding.top + (size.y - padding.vertical() - blockH) * AlignY();
  for (int i = 0; i < count; ++i) {
    int col = i % columns, row = i / columns;
    PlaceChild(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
  }
}

}  // namespace cb
