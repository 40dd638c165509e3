/*
 * Of divides the platform's safe rectangle by the screen size, and Fit uses those fractions as
 * anchors.
 */
#include "app/shell/SafeArea.h"

#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace safearea {

std::optional<Fractions> Of(const cb::Platform& platform) {
  const float w = static_cast<float>(platform.screenWidth()), h = static_cast<float>(platform.screenHeight());
  if (w <= 0 || h <= 0) return std::nullopt;
  const cb::Rect s = platform.safeArea();
  // On a 1000 x 2000 screen, a safe area at (0, 100) sized 1000 x 1800 gives min (0, 0.05) and max
  // (1, 0.95).
  return Fractions{{s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h}};
}

void Fit(const cb::Platform& platform, const std::vector<cb::RectTransform*>& rects) {
  const std::optional<Fractions> safe = Of(platform);
  if (!safe) return;
  for (cb::RectTransform* rect : rects) {
    if (!rect) continue;
    rect->SetAnchors(safe->min, safe->max);
    rect->SetOffsetMin({rect->offsetMin().x, 0});
  }
}

}  // namespace safearea
