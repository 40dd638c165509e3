/*
 * Anchors panels to the safe area read from the platform at the call, so a changed screen needs
 * another call.
 */
#include "app/minigames/SafeArea.h"

#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace minigames {

void FitToSafeArea(cb::Engine& engine, const std::vector<cb::RectTransform*>& rects) {
  const cb::Platform& platform = cb::GetPlatform(engine);
  const cb::Rect s = platform.safeArea();
  const float sw = static_cast<float>(platform.screenWidth()), sh = static_cast<float>(platform.screenHeight());
  // Both sizes are divisors below, so without a screen the panels stay as they are.
  if (sw <= 0 || sh <= 0) return;
  for (cb::RectTransform* rect : rects) {
    if (!rect) continue;
    rect->SetAnchors({s.x / sw, s.y / sh}, {(s.x + s.width) / sw, (s.y + s.height) / sh});
    rect->SetOffsetMin({rect->offsetMin().x, 0});
  }
}

}  // namespace minigames
