// Layout helpers the two mini-game scenes share.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "layouts/UiKit.h"

namespace layout {

// Both scenes lay out for the screen they open on: wider than tall, or not.
inline bool Wide(cb::Engine& engine) { return WideScreen(engine); }

// The safe area in canvas units, on a canvas that matches width and height half and half.
inline cb::Vector2 SafeSize(cb::Engine& engine) {
  const cb::Platform& p = cb::GetPlatform(engine);
  const float scale = std::sqrt(std::max(1, p.screenWidth()) / 1080.0f * std::max(1, p.screenHeight()) / 1920.0f);
  return {p.safeArea().width / scale, p.safeArea().height / scale};
}

}  // namespace layout
