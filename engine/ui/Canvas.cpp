// Canvas scaling, the mapping between canvas units and target pixels, registration with the
// renderer's drawing hooks and the event system, and the drawing walk with mask clipping.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Composites.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace cb {

namespace {

// `out` may be the same object as `a` or `b`, as in DrawNode, because the edges are read before it
// is written. Rectangles that only touch count as not overlapping.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return x1 > x0 && y1 > y0;
}

void DrawInto(GameObject& o, const UiDrawContext& context);

// `scrolled`: the content of the nearest scroll view above, drawn as a scroll group.
// `composites`: the canvas's pictures of turning subtrees (null inside one of them).
void DrawNode(GameObject& o, const UiDrawContext& context, const Rect* clip, const GameObject* scrolled,
              Composites* composites, int64_t frame) {
  if (!o.activeSelf() || o.destroyRequested()) return;
  if (composites && &o != scrolled && Composites::Wants(o) && composites->Draw(o, context, clip, &DrawInto, frame)) return;
  const bool group = &o == scrolled && &context.target == &context.renderer.screen();
  if (group) {
    const Vector2 origin = context.canvas.WorldToScreen(o.transform().position());
    context.renderer.BeginScrollGroup(&o, origin, clip);
  }
  Rect childClip;
  const Rect* inner = clip;
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (!c.enabled()) continue;
    const uint32_t kinds = c.kinds();
    if (kinds & ui_kind::Graphic) {
      static_cast<Graphic&>(c).Draw(context, clip);
    } else if (kinds & ui_kind::RectMask) {
      auto* rt = o.GetComponent<RectTransform>();
      Rect maskRect;
      if (!rt || !rt->GetScreenRect(maskRect)) continue;
      // Inside a scroll group a mask moves on the group's pixel grid too.
      if (&context.target == &context.renderer.screen()) maskRect = context.renderer.OnGroupGrid(maskRect);
      maskRect = context.ToTarget(maskRect);
      // A mask that lies outside its parent mask hides everything below it.
      if (clip && !Intersect(*clip, maskRect, maskRect)) {
        if (group) context.renderer.EndScrollGroup();
        return;
      }
      childClip = maskRect;
      inner = &childClip;
    } else if (kinds & ui_kind::ScrollRect) {
      if (auto& scroll = static_cast<ScrollRect&>(c); scroll.content) scrolled = &scroll.content->gameObject();
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) DrawNode(*o.child(i), context, inner, scrolled, composites, frame);
  if (group) context.renderer.EndScrollGroup();
}

// A subtree into a picture of its own: nothing clips it there, and nothing in it is a picture again.
void DrawInto(GameObject& o, const UiDrawContext& context) { DrawNode(o, context, nullptr, nullptr, nullptr, 0); }

}  // namespace

Canvas::Canvas() : composites_(std::make_unique<Composites>()) {}
Canvas::~Canvas() = default;

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

// A camera canvas without a camera counts as an overlay in sizing, mapping, ordering and
// registration alike, since they all ask here.
bool Canvas::drawnByCamera() const { return renderMode == RenderMode::ScreenSpaceCamera && worldCamera; }

Vector2 Canvas::screenSize() const {
  if (drawnByCamera()) {
    Camera* cam = worldCamera.get();
    return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
  }
  if (Renderer* r = engine().GetService<Renderer>()) return {static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())};
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
  Vector2 s = screenSize();
  if (s.x <= 0 || s.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  ScaleSeen& seen = scaleSeen_;
  if (seen.screen == s && seen.reference == referenceResolution && seen.match == matchWidthOrHeight) return seen.scale;
  float logW = std::log2(s.x / referenceResolution.x);
  float logH = std::log2(s.y / referenceResolution.y);
  seen = {s, referenceResolution, matchWidthOrHeight, std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)))};
  return seen.scale;
}

Vector2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

// For an overlay, world units are canvas units with the origin at the screen's lower left corner,
// where PlaceRoot puts the root. ScreenToWorld is the way back and sets z to 0.
Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (drawnByCamera()) return worldCamera->WorldToScreenPoint(world).xy();
  return world.xy() * scaleFactor();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  if (drawnByCamera()) {
    Vector3 w = worldCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
  }
  Vector2 w = screen / scaleFactor();
  return {w.x, w.y, 0};
}

float Canvas::pixelsPerUnit() const {
  if (drawnByCamera()) {
    Camera* cam = worldCamera.get();
    // orthographicSize is half the visible height: 1080 pixels at size 5 make 108 pixels a unit.
    return cam->orthographicSize > 0 ? cam->pixelHeight() / (2 * cam->orthographicSize) : 0;
  }
  return scaleFactor();
}

double Canvas::OrderKey() const {
  // Overlays come after every camera; within a kind, camera depth then sorting order.
  // In double: a float's step near 1e9 is 64, which would make every overlay's order the same.
  if (!drawnByCamera()) return 1e9 + sortingOrder;
  return worldCamera->depth * 1e5 + sortingOrder;
}

// Puts the pivot where the rectangle's lower left corner falls on the origin: pivot (0.5, 0.5) on
// an 800×600 canvas goes to (400, 300).
void Canvas::PlaceRoot(RectTransform& rect) {
  // A camera canvas is a thing in the world: its pivot stays where its transform puts it.
  if (drawnByCamera()) return;
  Vector2 p = canvasSize();
  Transform& t = rect.transform();
  t.localPosition.x = rect.pivot().x * p.x;
  t.localPosition.y = rect.pivot().y * p.y;
}

void Canvas::Layout() {
  const Vector2 size = canvasSize();
  const Engine::SceneChanges& changes = engine().changes;
  if (laidOut_ && structureSeen_ == changes.structure && size == sizeSeen_ && rectsSeen_ == changes.rects) {
    for (GameObject* o : drivers_) LayoutRebuilder::RunDrivers(*o);
    if (rectsSeen_ == changes.rects) return;
  }
  rootCached_ = isRootCanvas();
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->Apply();
  drivers_.clear();
  LayoutRebuilder::Rebuild(gameObject(), &drivers_);
  laidOut_ = true;
  ++wholePasses_;
  structureSeen_ = changes.structure;
  rectsSeen_ = changes.rects;
  sizeSeen_ = size;
}

void Canvas::Draw(RenderTexture& target) {
  Renderer* renderer = engine().GetService<Renderer>();
  if (!renderer || !isActiveAndEnabled()) return;
  // Laid out once a frame: for the walk that checks whether the screen changed, or here.
  // (A frame drawn in several parts draws the canvas once for each, laid out once.)
  const int64_t frame = engine().time.frameCount();
  if (renderer->probing() || !(renderer->afterProbe() && laidOutForProbe_ == frame)) Layout();
  laidOutForProbe_ = renderer->probing() ? frame : laidOutForProbe_;
  UiDrawContext context{*renderer, target, *this};
  // Subtrees are drawn from pictures of their own only on the screen of an overlay, where the
  // canvas maps straight onto the pixels drawn.
  const bool pictures = &target == &renderer->screen() && !drawnByCamera();
  if (pictures) composites_->Trim(frame);
  DrawNode(gameObject(), context, nullptr, nullptr, pictures ? composites_.get() : nullptr, frame);
}

void Canvas::Awake() {
  rootCached_ = isRootCanvas();
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  // The rectangle must know its canvas before Apply runs.
  rt->SetOwnCanvas(this);
  rt->Apply();
}

void Canvas::Register() {
  rootCached_ = isRootCanvas();
  // A nested canvas is not registered: the root's walk already reaches its graphics, and a drawer
  // of its own would draw them twice.
  if (!rootCached_) return;
  if (EventSystem* es = engine().GetService<EventSystem>()) es->AddCanvas(this);
  AddDrawer();
}

// Runs from both OnDisable and OnDestroy; the drawer id of -1 makes a second removal do nothing.
void Canvas::Unregister() {
  if (EventSystem* es = engine().GetService<EventSystem>()) es->RemoveCanvas(this);
  RemoveDrawer();
}

void Canvas::AddDrawer() {
  Renderer* renderer = engine().GetService<Renderer>();
  if (!renderer || drawerId_ != -1) return;
  // Kept as they were at registration, for RefreshDrawer to compare with the current values.
  registeredAsCamera_ = drawnByCamera();
  registeredOrder_ = sortingOrder;
  if (registeredAsCamera_) {
    drawerId_ = renderer->AddCameraDrawer(
        [this](Camera& camera, RenderTexture& target) {
          // The camera is compared at each draw, so switching from one camera to another needs no
          // new registration. The callback holds a bare `this`, so the drawer must be removed
          // before the canvas goes away.
          if (worldCamera.get() == &camera) Draw(target);
        },
        sortingOrder);
  } else {
    drawerId_ = renderer->AddOverlayDrawer([this](RenderTexture& screen) { Draw(screen); }, sortingOrder);
  }
}

void Canvas::RemoveDrawer() {
  if (drawerId_ == -1) return;
  if (Renderer* renderer = engine().GetService<Renderer>()) renderer->RemoveDrawer(drawerId_);
  drawerId_ = -1;
}

// The renderer gets the sorting order and the kind of drawer at registration, so a change of
// either means removing and adding it again. A canvas that isn't registered stays so.
void Canvas::RefreshDrawer() {
  if (drawerId_ == -1) return;
  if (registeredOrder_ == sortingOrder && registeredAsCamera_ == drawnByCamera()) return;
  RemoveDrawer();
  AddDrawer();
}

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() {
  Unregister();
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->SetOwnCanvas(nullptr);
}

// Goes through the event system, where root canvases register; without one it does nothing.
void ForceUpdateCanvases(const Engine& engine) {
  if (EventSystem* es = engine.GetService<EventSystem>()) es->LayoutCanvases();
}

}  // namespace cb
