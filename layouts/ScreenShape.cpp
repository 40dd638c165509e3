#include "layouts/ScreenShape.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace layout {

namespace {

constexpr float kShort = 1080, kLong = 1920;
constexpr float kUpright = 0.8f, kWide = 1.2f;

// What a canvas scales from: a reference size, and whether its width (0) or its height (1)
// matches the screen's.
struct Scaling {
  cb::Vector2 reference;
  float match = 0;
  float pixelsPerUnit = 1;
};

Scaling ScalingFor(const cb::Platform& platform, CanvasKind kind) {
  const float w = static_cast<float>(platform.screenWidth()), h = static_cast<float>(platform.screenHeight());
  Scaling s;
  if (kind == CanvasKind::Scene) {
    // The reference lies the way the screen does; the side that would overflow it sets the
    // scale, and the other side gets the extra units.
    s.reference = w > h ? cb::Vector2{kLong, kShort} : cb::Vector2{kShort, kLong};
  } else {
    // The panel room fits the safe area: the reference is the room grown by the insets.
    const cb::Rect safe = platform.safeArea();
    s.reference = {kPanelRoom.x * w / std::max(1.0f, safe.width), kPanelRoom.y * h / std::max(1.0f, safe.height)};
  }
  const float byWidth = w / s.reference.x, byHeight = h / s.reference.y;
  s.match = byWidth <= byHeight ? 0.0f : 1.0f;
  s.pixelsPerUnit = std::min(byWidth, byHeight);
  return s;
}

bool HasSize(const cb::Platform* platform) {
  return platform && platform->screenWidth() > 0 && platform->screenHeight() > 0;
}

}  // namespace

ScreenUnits Units(cb::Engine& engine, CanvasKind kind) {
  ScreenUnits u;
  const cb::Platform* platform = engine.GetService<cb::Platform>();
  if (!HasSize(platform)) return u;
  const Scaling s = ScalingFor(*platform, kind);
  const float ppu = s.pixelsPerUnit;
  u.pixelsPerUnit = ppu;
  u.canvas = {platform->screenWidth() / ppu, platform->screenHeight() / ppu};
  const cb::Rect safe = platform->safeArea();
  u.safe = {safe.x / ppu, safe.y / ppu, safe.width / ppu, safe.height / ppu};
  const float aspect = u.safe.height > 0 ? u.safe.width / u.safe.height : 1;
  u.shape = aspect < kUpright ? Shape::Portrait : aspect > kWide ? Shape::Landscape : Shape::NearSquare;
  return u;
}

void ScaleToScreen(cb::Engine& engine, cb::Canvas* canvas, CanvasKind kind) {
  const cb::Platform* platform = engine.GetService<cb::Platform>();
  if (!canvas || !HasSize(platform)) return;
  const Scaling s = ScalingFor(*platform, kind);
  canvas->referenceResolution = s.reference;
  canvas->matchWidthOrHeight = s.match;
}

cb::Rect Inset(cb::Rect box, float inset) {
  return {box.x + inset, box.y + inset, std::max(0.0f, box.width - 2 * inset), std::max(0.0f, box.height - 2 * inset)};
}

void PlaceAt(cb::RectTransform* rect, cb::Rect box, cb::Vector2 canvas) {
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({box.x, box.y});
  rect->SetOffsetMax({box.xMax() - canvas.x, box.yMax() - canvas.y});
}

}  // namespace layout
