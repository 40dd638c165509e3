// Pictures of turning subtrees: their bounds, their description, making them and drawing them.
#include "engine/ui/Composites.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace cb {

namespace {

// How many times over a subtree's pictures must cover its area for one picture of it to pay.
constexpr float kWorthwhileCover = 1.6f;

// The rectangles of the subtree's active objects on the canvas's target, joined, and how many
// pixels its pictures cover in all (those under others counted again).
struct Bounds {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  float pictures = 0;
  float area() const { return (x1 - x0) * (y1 - y0); }
};

void JoinBounds(const GameObject& o, const Canvas& canvas, Bounds& b) {
  if (!o.activeSelf() || o.destroyRequested()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
      const Vector2 s = canvas.WorldToScreen(w);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
    b = {std::min(b.x0, x0), std::min(b.y0, y0), std::max(b.x1, x1), std::max(b.y1, y1), b.pictures};
    auto* image = o.GetComponent<Image>();
    auto* raw = o.GetComponent<RawImage>();
    if ((image && image->enabled() && image->color.a > 0) || (raw && raw->enabled() && raw->color.a > 0))
      b.pictures += (x1 - x0) * (y1 - y0);
  }
  for (size_t i = 0; i < o.childCount(); ++i) JoinBounds(*o.child(i), canvas, b);
}

// Clear texels next to drawn ones take their neighbour's colour (still clear): sampled between
// the two, the picture's edge then fades out in its own colour, not towards black.
void BleedEdges(RenderTexture& picture) {
  const int w = picture.width(), h = picture.height();
  for (int y = 0; y < h; ++y) {
    Color32* row = picture.row(y);
    const Color32* below = y > 0 ? picture.row(y - 1) : nullptr;
    const Color32* above = y + 1 < h ? picture.row(y + 1) : nullptr;
    for (int x = 0; x < w; ++x) {
      if (row[x].a != 0) continue;
      const Color32* from = nullptr;
      if (x > 0 && row[x - 1].a != 0) from = &row[x - 1];
      else if (x + 1 < w && row[x + 1].a != 0) from = &row[x + 1];
      else if (below && below[x].a != 0) from = &below[x];
      else if (above && above[x].a != 0) from = &above[x];
      if (from) row[x] = {from->r, from->g, from->b, 0};
    }
  }
}

// Holds a transform upright at its own size, and gives it back its turn and scale.
class Upright {
 public:
  explicit Upright(Transform& t) : t_(t), turn_(t.localRotationZ), scale_(t.localScale) {
    t.localRotationZ = 0;
    t.localScale = {1, 1, 1};
  }
  ~Upright() { Restore(); }
  void Restore() {
    t_.localRotationZ = turn_;
    t_.localScale = scale_;
  }

 private:
  Transform& t_;
  float turn_;
  Vector3 scale_;
};

}  // namespace

bool Composites::Wants(const GameObject& node) {
  const Transform& t = node.transform();
  const bool turned = std::fmod(t.localRotationZ, 360.0f) != 0 || t.localScale.x != 1 || t.localScale.y != 1;
  // A scale of nothing in one direction draws nothing as it is: no picture needed.
  return turned && t.localScale.x != 0 && t.localScale.y != 0 && node.childCount() > 0 &&
         node.engine().tweens.Turns(node);
}

Composites::Entry& Composites::Find(const GameObject& node) {
  for (Entry& e : entries_)
    if (e.node == &node) return e;
  entries_.push_back({});
  entries_.back().node = &node;
  return entries_.back();
}

void Composites::Trim(int64_t frame) {
  std::erase_if(entries_, [frame](const Entry& e) { return e.frame < frame - 1; });
}

bool Composites::Draw(GameObject& node, const UiDrawContext& context, const Rect* clip, Walk walk, int64_t frame) {
  Renderer& renderer = context.renderer;
  const Canvas& canvas = context.canvas;
  Transform& t = node.transform();
  // Upright, the picture's place and size. Its origin follows the subtree to a fraction of a
  // pixel, so a subtree that moves while it turns keeps the same picture.
  std::optional<Upright> upright(std::in_place, t);
  Bounds bounds;
  JoinBounds(node, canvas, bounds);
  const float bx0 = bounds.x0, by0 = bounds.y0, bx1 = bounds.x1, by1 = bounds.y1;
  if (!(bx0 < bx1 && by0 < by1)) return false;
  // A picture as large as the subtree, sampled turned, costs about what its own pictures cost
  // turned when they hardly lie over each other: it pays where they cover its area well over
  // one and a half times (a tile's frame under its picture), not for a panel of a few pictures
  // side by side over its card.
  if (bounds.pictures < kWorthwhileCover * bounds.area()) return false;
  // A clear texel all round, so the edges fade out when the picture is sampled.
  const Vector2 origin{bx0 - 1, by0 - 1};
  const int w = static_cast<int>(std::ceil(bx1 - bx0 - 0.01f)) + 2, h = static_cast<int>(std::ceil(by1 - by0 - 0.01f)) + 2;
  if (static_cast<int64_t>(w) * h > 2 * static_cast<int64_t>(renderer.screenWidth()) * renderer.screenHeight()) return false;
  const Vector2 onTarget[4] = {origin, origin + Vector2{0, static_cast<float>(h)},
                               origin + Vector2{static_cast<float>(w), static_cast<float>(h)},
                               origin + Vector2{static_cast<float>(w), 0}};
  Vector3 local[4];
  for (int i = 0; i < 4; ++i) local[i] = t.InverseTransformPoint(canvas.ScreenToWorld(onTarget[i] + context.origin));
  Entry& e = Find(node);
  e.frame = frame;
  // Described first, into a stand-in of no size (only its being another target than the screen
  // counts there); the picture is allocated only when it is made.
  const UiDrawContext described{renderer, describedInto_, canvas, origin, true};
  // What the picture would hold, in its own pixels: when that is what it holds, it is not made again.
  renderer.BeginSealedWalk();
  renderer.ProbeValue(w);
  renderer.ProbeValue(h);
  walk(node, described);
  uint64_t signature = 0;
  if (!renderer.EndSealedWalk(signature)) return false;
  upright.reset();

  // The picture's corners where the turned and scaled subtree puts them.
  Quad quad;
  for (int i = 0; i < 4; ++i) quad.corners[i] = context.ToTarget(t.TransformPoint(local[i]));
  float qx0 = 1e30f, qy0 = 1e30f, qx1 = -1e30f, qy1 = -1e30f;
  for (const Vector2& c : quad.corners) {
    qx0 = std::min(qx0, c.x);
    qy0 = std::min(qy0, c.y);
    qx1 = std::max(qx1, c.x);
    qy1 = std::max(qy1, c.y);
  }
  const Rect seen = clip ? *clip : Rect{0, 0, static_cast<float>(context.target.width()), static_cast<float>(context.target.height())};
  // Out of sight (a tile scrolled out of its list): not made, and the quad draws nothing.
  const bool visible = qx0 < seen.xMax() && qx1 > seen.x && qy0 < seen.yMax() && qy1 > seen.y && qx1 > 0 && qy1 > 0 &&
                       qx0 < context.target.width() && qy0 < context.target.height();
  if (!visible) {
    // Nothing of it shows: its picture is not kept (a category's tiles below the view).
    e.picture.reset();
    e.made = false;
  }
  if (!renderer.probing() && visible && (!e.made || e.signature != signature)) {
    if (!e.picture || e.picture->width() != w || e.picture->height() != h)
      e.picture = std::make_shared<RenderTexture>(w, h, "composite");
    Upright again(t);
    e.picture->Fill({0, 0, 0, 0});
    const UiDrawContext inner{renderer, *e.picture, canvas, origin, true};
    walk(node, inner);
    BleedEdges(*e.picture);
    e.picture->Apply();
    e.made = true;
    e.signature = signature;
    ++made_;
  }
  DrawOptions options;
  options.clip = clip;
  if (renderer.probing()) {
    // Described by what it holds; the picture itself is made only when the screen is drawn.
    renderer.ProbeValue(signature);
  } else {
    if (!visible) return true;
    options.texture = e.picture.get();
  }
  renderer.DrawQuad(context.target, quad, options);
  return true;
}

}  // namespace cb
