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

// The scene's canvas, matching width and height half and half as SafeSize counts on, and under it
// the rectangle the game fits to the safe area at start, which every page of the game hangs from.
struct MiniGameCanvas {
  cb::RectTransform* canvas = nullptr;
  cb::RectTransform* safe = nullptr;
};

inline MiniGameCanvas BuildMiniGameCanvas(cb::Engine& engine) {
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  canvas->matchWidthOrHeight = 0.5f;
  GameObject* root = &canvas->gameObject();
  return {root->GetComponent<cb::RectTransform>(), Rect(engine, "SafeArea", root, Stretch)};
}

}  // namespace layout
