// Fits panels to the screen's safe area: their anchors become the safe area as fractions of the
// screen, and their bottom offset 0.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
}

namespace minigames {
void FitToSafeArea(cb::Engine& engine, const std::vector<cb::RectTransform*>& rects);
}
