// How every scene meets the screen it opens on, in one place. Canvas units: a scene's canvas
// holds at least 1080 × 1920 of them upright, 1920 × 1080 wide, so a control keeps its size
// against the screen's shorter side whichever way the screen is held; a panel's canvas fits a card
// of up to 1080 × 1500 units inside the safe area. Then the safe area in those units, and its
// shape, which picks a scene's arrangement. Layouts place things from these, never from offsets
// tuned for one screen.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace cb {
class Canvas;
class RectTransform;
}  // namespace cb

namespace layout {

// The safe area's shape: upright (narrower than 0.8 of its height), wide (wider than 1.2 times
// it), near-square between them. Upright and near-square screens stack the tools above and below
// what they hold; wide ones stand them in columns beside it.
enum class Shape { Portrait, NearSquare, Landscape };

// A scene's canvas, or one that holds panels (cards over the scene).
enum class CanvasKind { Scene, Panels };

// The room a panel's card may take, in units of a panels canvas.
inline constexpr cb::Vector2 kPanelRoom{1080, 1500};

struct ScreenUnits {
  Shape shape = Shape::Portrait;
  cb::Vector2 canvas{1080, 1920};  // the whole screen, in canvas units
  cb::Rect safe{0, 0, 1080, 1920};  // the safe area in canvas units, from the bottom left
  float pixelsPerUnit = 1;
  bool landscape() const { return shape == Shape::Landscape; }
  // Where the safe area's centre lies from the canvas's centre.
  cb::Vector2 safeCentreOffset() const {
    return {safe.x + safe.width / 2 - canvas.x / 2, safe.y + safe.height / 2 - canvas.y / 2};
  }
};

// The screen in the units of a canvas of that kind (a screen without size reads as the reference).
ScreenUnits Units(cb::Engine& engine, CanvasKind kind = CanvasKind::Scene);
// Sets `canvas` to scale the way Units counts for its kind.
void ScaleToScreen(cb::Engine& engine, cb::Canvas* canvas, CanvasKind kind = CanvasKind::Scene);

// `box` shrunk by `inset` on every side.
cb::Rect Inset(cb::Rect box, float inset);
// Gives `rect` the place of `box` (canvas units, from the bottom left of a parent that covers the
// whole canvas): anchors at the parent's corners, offsets to the box.
void PlaceAt(cb::RectTransform* rect, cb::Rect box, cb::Vector2 canvas);

}  // namespace layout
