// The screen's safe area (what notches and rounded corners leave) for the scenes' panels: as
// anchor fractions of the screen, and fitted onto rects.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace cb {
class Platform;
class RectTransform;
}  // namespace cb

namespace safearea {

struct Fractions {
  cb::Vector2 min, max;
};

// The safe area as fractions of the screen, from the bottom left; none for a screen without size.
std::optional<Fractions> Of(const cb::Platform& platform);

// Each rect's anchors become the safe area and its bottom offset 0 (a rect that is null is
// skipped); nothing changes on a screen without size.
void Fit(const cb::Platform& platform, const std::vector<cb::RectTransform*>& rects);

}  // namespace safearea
