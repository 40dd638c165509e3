// Where the colouring page's parts go on the screen it opens on, in one place: the bars' or
// columns' sizes and the rectangles of the action buttons, the palette, the tool toggles and the
// coin counter inside them. The builders make the parts; this decides the room each one gets.
#include <algorithm>
#include <cmath>

#include "app/canvas/CanvasManager.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

// The tools column keeps room for one more toggle than the page has today.
constexpr int kToolRoom = 6;
constexpr float kToolCell = 150, kStripHeight = 124;
constexpr Vector2 kCounter{280, 104};

}  // namespace

Arrangement Arrange(cb::Engine& engine) {
  Arrangement a;
  a.units = Units(engine);
  const cb::Rect safe = a.units.safe;
  a.columns = a.units.landscape();
  if (!a.columns) {
    a.actions = {safe.width, kTopBar};
    a.palette = {safe.width, kStripHeight};
    a.counter = {kCounter.x * 0.9f, kCounter.y * 0.9f};
    a.tools = {safe.width - a.counter.x - 24, kToolRow};
    return a;
  }
  // The picture takes the whole height; what is left of the width makes two equal columns, so the
  // picture stands in the middle of the screen, where the zoom is centred.
  a.margin = 16;
  const float picture = kPageAspect * (safe.height - 2 * a.margin);
  a.column = std::max(0.0f, (safe.width - picture) / 2);
  a.counter = {std::min(kCounter.x, a.column - 32), kCounter.y * std::min(1.0f, (a.column - 32) / kCounter.x)};
  a.actions = {a.column, safe.height - a.counter.y - 40};
  const int toolColumns = std::clamp(static_cast<int>(a.column / kToolCell), 1, 3);
  const int toolRows = (kToolRoom + toolColumns - 1) / toolColumns;
  a.tools = {a.column, toolRows * kToolCell};
  a.palette = {a.column, safe.height - a.tools.y - 32};
  return a;
}

void SetAreaMargins(const Arrangement& a, CanvasManager* coordinator) {
  if (!coordinator) return;
  coordinator->TopBannerHeight = a.columns ? a.margin : kTopBar;
  coordinator->BottomBannerHeight = a.columns ? a.margin : kBottomBar;
  coordinator->SideBannerWidth = a.columns ? a.column : 0;
}

}  // namespace layout::coloring
