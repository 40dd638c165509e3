// Fitting the screen into a window of another shape: the largest rectangle of the screen's
// aspect centred in the window (bars left and right, or above and below), and the way back from
// a window point (y down, as SDL gives it) to a screen pixel (origin bottom-left, y up).
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace cb::letterbox {

// In window units, y down from the top-left.
inline Rect Fit(int screenWidth, int screenHeight, float windowWidth, float windowHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  float scale = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
  float w = screenWidth * scale, h = screenHeight * scale;
  return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

inline Vector2 WindowToScreen(Vector2 window, Rect fit, int screenWidth, int screenHeight) {
  if (fit.width <= 0 || fit.height <= 0) return {};
  float u = (window.x - fit.x) / fit.width;
  float v = (window.y - fit.y) / fit.height;
  return {u * screenWidth, (1.0f - v) * screenHeight};
}

}  // namespace cb::letterbox
