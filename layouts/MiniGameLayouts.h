// Layout helpers the two mini-game scenes share.
#pragma once

#include "engine/core/Engine.h"
#include "layouts/UiKit.h"

namespace layout {

// Both scenes lay out for the screen they open on: a wide safe area, or an upright or square one.
inline bool Wide(cb::Engine& engine) { return Units(engine).landscape(); }

// The safe area's size in canvas units.
inline cb::Vector2 SafeSize(cb::Engine& engine) {
  const cb::Rect safe = Units(engine).safe;
  return {safe.width, safe.height};
}

// The scene's canvas, and under it the rectangle the game fits to the safe area at start, which
// every page of the game hangs from.
struct MiniGameCanvas {
  cb::RectTransform* canvas = nullptr;
  cb::RectTransform* safe = nullptr;
};

inline MiniGameCanvas BuildMiniGameCanvas(cb::Engine& engine) {
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  GameObject* root = &canvas->gameObject();
  return {root->GetComponent<cb::RectTransform>(), Rect(engine, "SafeArea", root, Stretch)};
}

}  // namespace layout
