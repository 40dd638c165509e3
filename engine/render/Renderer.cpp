// The renderer service: immediate draws and passes, the per-camera mesh queue, and the frame's
// camera order. Scratch storage (sorted lists, queued-mesh slots) is kept between frames so that
// a frame allocates nothing once it has been seen.
#include "engine/render/Renderer.h"

#include <cstring>

#include "engine/render/Blend.h"
#include "engine/render/Camera.h"
#include "engine/render/DamageList.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RowSampler.h"
#include "engine/render/Raster.h"
#include "engine/render/ScreenProbe.h"

namespace cb {

struct Renderer::Impl {
  struct Queued {
    Ref<Camera> camera;
    bool anyCamera = false;
    int layer = 0;
    MaterialPtr material;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    Vector3 position, scale;
    float rotationZ = 0;
  };
  std::vector<std::unique_ptr<Queued>> queue, spare;

  struct Drawer {
    int id = 0;
    int order = 0;
    CameraDrawer camera;
    OverlayDrawer overlay;
  };
  std::vector<Drawer> drawers;
  int nextDrawerId = 1;

  std::vector<Camera*> sortedCameras, screenCameras;
  std::vector<RendererComponent*> sortedRenderers;
  std::vector<RenderTexturePtr> temporaries;  // free ones, for reuse
  MaterialPtr spriteMaterial = CreateSpriteMaterial();
  PictureCache pictures;
  // Vertex data in target pixels for the draw in progress.
  std::vector<Vector2> pointScratch, uvScratch;
  std::vector<Color> colorScratch;
};

namespace {

// Insertion sort: stable, allocation-free and linear on the already-sorted lists of most frames.
template <class T, class Key>
void StableSortBy(std::vector<T>& v, Key key) {
  for (size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    size_t j = i;
    while (j > 0 && key(item) < key(v[j - 1])) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = item;
  }
}

// What the picture cache may hold: a few screens' worth of pictures (the interface of a scene
// and a book's tiles around the view), within bounds.
size_t PictureBudget(int width, int height) {
  const size_t screen = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(Color32);
  return std::clamp(3 * screen, size_t{16} << 20, size_t{64} << 20);
}

// Whether `camera` draws what stands on render layer `layer`.
bool Sees(const Camera& camera, int layer) {
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : probe_(std::make_unique<ScreenProbe>()),
      damage_(std::make_unique<DamageList>()),
      impl_(std::make_unique<Impl>()),
      engine_(engine),
      screen_(std::make_shared<RenderTexture>(1080, 1920, "screen")) {
  impl_->pictures.SetBudget(PictureBudget(1080, 1920));
}

Renderer::~Renderer() = default;

void Renderer::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == screen_->width() && height == screen_->height())) return;
  screen_->Resize(width, height);
  impl_->pictures.SetBudget(PictureBudget(width, height));
}

int Renderer::screenWidth() const { return screen_->width(); }
int Renderer::screenHeight() const { return screen_->height(); }

void Renderer::Probe(const void* data, size_t size) { probe_->Hash(data, size); }

void Renderer::ProbeUnknown() { probe_->Unknown(); }

void Renderer::ProbeMark(const Rect& area) { probe_->Mark(area); }

void Renderer::BeginScrollGroup(const void* id, Vector2 origin, const Rect* clip) {
  if (group_.depth++ > 0) return;
  group_.origin = origin;
  group_.x = static_cast<int>(std::floor(origin.x + 0.5f));
  group_.y = static_cast<int>(std::floor(origin.y + 0.5f));
  group_.offset = {static_cast<float>(group_.x) - origin.x, static_cast<float>(group_.y) - origin.y};
  const int w = screen_->width(), h = screen_->height();
  RectInt c{0, 0, w, h};
  if (clip) {
    // The pixels a clip lets through, as the rasteriser counts them.
    const int x0 = std::clamp(static_cast<int>(std::ceil(clip->x - 0.5f)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::ceil(clip->y - 0.5f)), 0, h);
    const int x1 = std::clamp(static_cast<int>(std::ceil(clip->xMax() - 0.5f)), x0, w);
    const int y1 = std::clamp(static_cast<int>(std::ceil(clip->yMax() - 0.5f)), y0, h);
    c = {x0, y0, x1 - x0, y1 - y0};
  }
  group_.clip = c;
  if (probing_) probe_->BeginGroup(id, c, group_.x, group_.y);
}

void Renderer::EndScrollGroup() {
  if (group_.depth == 0 || --group_.depth > 0) return;
  group_.offset = {};
  if (probing_) probe_->EndGroup();
}

void Renderer::BeginSealedWalk() {
  probingBeforeSeal_ = probing_;
  probing_ = true;
  probe_->BeginSeal();
}

bool Renderer::EndSealedWalk(uint64_t& signature) {
  probing_ = probingBeforeSeal_;
  return probe_->EndSeal(signature);
}

void Renderer::ProbeRect(const Rect& r) {
  if (group_.depth > 0 && !probe_->sealing()) {
    const Rect relative{r.x - group_.origin.x, r.y - group_.origin.y, r.width, r.height};
    probe_->HashValue(relative);
    return;
  }
  probe_->HashValue(r);
}

void Renderer::ProbeClip(const Rect* clip) {
  if (!clip) {
    probe_->HashValue(-1);
    return;
  }
  if (probe_->sealing()) {
    // In the sealed picture's own pixels, unclamped: the bounds the rasteriser keeps to there.
    const int e[4] = {static_cast<int>(std::ceil(clip->x - 0.5f)), static_cast<int>(std::ceil(clip->y - 0.5f)),
                      static_cast<int>(std::ceil(clip->xMax() - 0.5f)), static_cast<int>(std::ceil(clip->yMax() - 0.5f))};
    probe_->HashValue(e);
    return;
  }
  // The pixel bounds the rasteriser keeps to; inside a group, edges of the group's own clip stay
  // where they are on the screen while the rest move with the group.
  const int w = screen_->width(), h = screen_->height();
  int e[4] = {std::clamp(static_cast<int>(std::ceil(clip->x - 0.5f)), 0, w),
              std::clamp(static_cast<int>(std::ceil(clip->y - 0.5f)), 0, h),
              std::clamp(static_cast<int>(std::ceil(clip->xMax() - 0.5f)), 0, w),
              std::clamp(static_cast<int>(std::ceil(clip->yMax() - 0.5f)), 0, h)};
  if (group_.depth > 0) {
    const RectInt& c = group_.clip;
    const int fixed[4] = {c.x, c.y, c.x + c.width, c.y + c.height};
    const int origin[4] = {group_.x, group_.y, group_.x, group_.y};
    for (int k = 0; k < 4; ++k) e[k] = e[k] == fixed[k] ? INT32_MIN + k : e[k] - origin[k];
  }
  probe_->HashValue(e);
}

bool Renderer::ScreenPart(Rect& part) const {
  if (!part_) return false;
  part = {static_cast<float>(part_->x), static_cast<float>(part_->y), static_cast<float>(part_->width),
          static_cast<float>(part_->height)};
  return true;
}

void Renderer::FlushClears() {
  if (!clearPending_) return;
  clearPending_ = false;
  if (part_) {
    for (int y = part_->y; y < part_->y + part_->height; ++y)
      std::fill(screen_->row(y) + part_->x, screen_->row(y) + part_->x + part_->width, clearColor_);
    screen_->Apply();
    return;
  }
  screen_->Fill(clearColor_);
}

void Renderer::ReadPixels(RectInt source, Texture& dest, int destX, int destY) {
  const RenderTexture& from = active_ ? *active_ : *screen_;
  FlushClear(from);
  // Clip to both textures; whatever falls outside is left as it was.
  int sx = source.x, sy = source.y, w = source.width, h = source.height;
  if (sx < 0) { destX -= sx; w += sx; sx = 0; }
  if (sy < 0) { destY -= sy; h += sy; sy = 0; }
  if (destX < 0) { sx -= destX; w += destX; destX = 0; }
  if (destY < 0) { sy -= destY; h += destY; destY = 0; }
  w = std::min({w, from.width() - sx, dest.width() - destX});
  h = std::min({h, from.height() - sy, dest.height() - destY});
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y)
    std::memcpy(dest.row(destY + y) + destX, from.row(sy + y) + sx, static_cast<size_t>(w) * sizeof(Color32));
}

void Renderer::Blit(const Texture& source, RenderTexture& target) {
  if (&source == &target) return;
  if (probing_) {
    ProbeUnknown();
    return;
  }
  target.Apply();
  FlushClear(source);
  if (&target == screen_.get()) clearPending_ = false;  // every pixel is written below
  const int w = target.width(), h = target.height();
  if (source.width() == w && source.height() == h) {
    if (source.format() == TextureFormat::RGBA32) {
      std::memcpy(target.pixels(), source.pixels(), static_cast<size_t>(w) * h * sizeof(Color32));
      return;
    }
    // A mask of one byte a pixel reads as that byte in every channel.
    for (int y = 0; y < h; ++y) {
      const uint8_t* a = source.alphaRow(y);
      Color32* o = target.row(y);
      for (int x = 0; x < w; ++x) o[x] = {a[x], a[x], a[x], a[x]};
    }
    return;
  }
  const float du = 1.0f / w;
  // Always bilinear and clamped, whatever the source's own modes say.
  const bool ownModes = source.filterMode == FilterMode::Bilinear && source.wrapMode == WrapMode::Clamp;
  RowSampler rows;
  for (int y = 0; y < h; ++y) {
    Color32* row = target.row(y);
    const float v = (y + 0.5f) / h;
    // Whole rows at once: each source row is interpolated along x once for the whole copy.
    const Color32* p = ownModes ? rows.Sample(source, 0.5f * du, v, du, w, row)
                                : SampleRun(source, FilterMode::Bilinear, WrapMode::Clamp, 0.5f * du, v, du, 0, w, row);
    if (p != row) std::memcpy(row, p, static_cast<size_t>(w) * sizeof(Color32));
  }
}

void Renderer::MaterialPass(const Texture* source, RenderTexture& target, Material& material) {
  MaterialPass(source, target, material, 0, target.height());
}

void Renderer::MaterialPass(const Texture* source, RenderTexture& target, Material& material, int y0, int y1) {
  if (probing_) {
    ProbeUnknown();
    return;
  }
  y0 = std::clamp(y0, 0, target.height());
  y1 = std::clamp(y1, y0, target.height());
  if (y0 == 0 && y1 == target.height()) target.Apply();
  else target.MarkChanged(y0, y1);
  FlushClear(target);
  if (source) FlushClear(*source);
  DrawContext context{&target, target.width(), target.height(), source};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), material.blend, nullptr);
  rt.clipY0 = std::max(rt.clipY0, y0);
  rt.clipY1 = std::min(rt.clipY1, y1);
  RasterRect(rt, 0, 0, target.width(), target.height(), 0, 0, static_cast<float>(target.width()),
             static_cast<float>(target.height()), {0, 0}, {1, 1}, Color::White());
}

namespace {

bool AxisAligned(const Quad& q) {
  const Vector2* c = q.corners;
  const Vector2* t = q.uvs;
  return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y && t[0].x == t[1].x &&
         t[2].x == t[3].x && t[0].y == t[3].y && t[1].y == t[2].y;
}

}  // namespace

bool Renderer::StandsOnWholePixels(const DrawOptions& options, const Material& material) const {
  return &material == impl_->spriteMaterial.get() && options.texture &&
         !dynamic_cast<const RenderTexture*>(options.texture);
}

void Renderer::DrawQuad(RenderTexture& target, const Quad& quad, const DrawOptions& options) {
  Material& material = options.material ? *options.material : *impl_->spriteMaterial;
  // An upright picture stands on whole pixels: its edges are rounded to the pixel grid (each edge
  // on its own, so pieces that meet still meet), so wherever a scroll or a slide puts it, it is
  // the same pixels moved, sampled once at its size (see PictureCache.h).
  const bool axisAligned = AxisAligned(quad);
  const bool snap = axisAligned && StandsOnWholePixels(options, material);
  const bool inGroup = group_.depth > 0 && &target == screen_.get();
  Quad placed;
  if (snap || inGroup) {
    placed = quad;
    for (Vector2& c : placed.corners) {
      if (inGroup) c = c + group_.offset;
      if (snap) c = {std::floor(c.x + 0.5f), std::floor(c.y + 0.5f)};
    }
    // A whole picture shown within a pixel of its own size (one made at the size it is shown)
    // is drawn at exactly its size, centred where it stands: copied, never sampled again.
    const Texture* t = options.texture;
    const Vector2* c = quad.corners;
    if (snap && t != WhiteTexture().get() && quad.uvs[0] == Vector2{0, 0} && quad.uvs[2] == Vector2{1, 1}) {
      const float w = c[2].x - c[0].x, h = c[1].y - c[0].y;
      const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
      if (std::fabs(w - tw) < 1 && std::fabs(h - th) < 1) {
        const Vector2 offset = inGroup ? group_.offset : Vector2{};
        const float x0 = std::floor(c[0].x + offset.x + (w - tw) * 0.5f + 0.5f);
        const float y0 = std::floor(c[0].y + offset.y + (h - th) * 0.5f + 0.5f);
        placed.corners[0] = {x0, y0};
        placed.corners[1] = {x0, y0 + th};
        placed.corners[2] = {x0 + tw, y0 + th};
        placed.corners[3] = {x0 + tw, y0};
      }
    }
  }
  const Quad& q = snap || inGroup ? placed : quad;
  if (probing_) {
    if (&target != screen_.get() && !probe_->sealing()) return ProbeUnknown();
    // This draw's own values, then its material with the contents of its textures.
    ScreenProbe& probe = *probe_;
    const uint64_t outer = probe.Take();
    if (inGroup) {
      // Counted from the group's whole-pixel origin: the same wherever the group stands.
      Quad relative = q;
      for (Vector2& c : relative.corners) c = {c.x - static_cast<float>(group_.x), c.y - static_cast<float>(group_.y)};
      probe.HashValue(relative);
    } else {
      probe.HashValue(q);
    }
    if (options.texture) {
      probe.HashValue(options.texture->serial());
      // A texture the material holds too has its contents followed with the material's.
      bool held = false;
      material.ForEachTexture([&](const TexturePtr& t) { held = held || t.get() == options.texture; });
      if (!held) probe.HashValue(options.texture->version());
      probe.HashValue(options.texture->filterMode);
      probe.HashValue(options.texture->wrapMode);
    }
    probe.HashValue(options.blendOverride);
    probe.HashValue(options.blend);
    float x0 = std::min({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
    float x1 = std::max({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
    float y0 = std::min({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    float y1 = std::max({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    ProbeClip(options.clip);
    if (options.clip) {
      x0 = std::max(x0, options.clip->x);
      x1 = std::min(x1, options.clip->xMax());
      y0 = std::max(y0, options.clip->y);
      y1 = std::min(y1, options.clip->yMax());
    }
    const uint64_t own = probe.Take() ^ (outer * 0x9E3779B97F4A7C15ull);
    probe.Set(own);
    probe.HashValue(material.Signature());
    // The same draw but for what its material's textures hold: a changed texture (the paint
    // under the brush) then changes only the parts of the screen its changed parts land on.
    if (axisAligned && q.uvs[0].x != q.uvs[2].x && q.uvs[0].y != q.uvs[1].y) {
      const ScreenProbe::Placement placement{q.corners[0].x, q.corners[2].x, q.corners[0].y, q.corners[1].y,
                                             q.uvs[0].x,     q.uvs[2].x,     q.uvs[0].y,     q.uvs[1].y};
      probe.BeginShape(own ^ (material.Signature(false) * 0xC2B2AE3D27D4EB4Full), placement);
      material.ForEachTexture([&probe](const TexturePtr& t) { probe.AddShapeTexture(t); });
    }
    const BlendMode drawn = options.blendOverride ? options.blend : material.blend;
    if (snap && options.texture == WhiteTexture().get() && Color32::From(q.tint).a == 255 && drawn != BlendMode::Additive)
      probe.MarkSolid();
    probe.Mark({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    return;
  }
  if (options.texture && options.texture->awaitingPixels() && &material == impl_->spriteMaterial.get()) {
    // A picture still on its way is clear: drawn over or added, it changes nothing (its
    // arrival changes its version, which draws it again).
    const BlendMode mode = options.blendOverride ? options.blend : material.blend;
    if (mode == BlendMode::Alpha || mode == BlendMode::Additive) return;
  }
  target.Apply();
  DrawContext context{&target, target.width(), target.height(), options.texture};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), options.blendOverride ? options.blend : material.blend,
                                     options.clip);
  ApplyPart(target, rt);
  const Vector2* c = q.corners;
  const Vector2* t = q.uvs;
  if (axisAligned) {
    const float xa = std::min(c[0].x, c[2].x), xb = std::max(c[0].x, c[2].x);
    const float ya = std::min(c[0].y, c[1].y), yb = std::max(c[0].y, c[1].y);
    const int x0 = static_cast<int>(std::ceil(xa - 0.5f)), y0 = static_cast<int>(std::ceil(ya - 0.5f));
    const int x1 = static_cast<int>(std::ceil(xb - 0.5f)), y1 = static_cast<int>(std::ceil(yb - 0.5f));
    // Nothing of it inside the clip (a tile scrolled out of its list): not even sampled.
    if (std::max({x0, rt.clipX0, rt.windowX0}) >= std::min({x1, rt.clipX1, rt.windowX1}) ||
        std::max(y0, rt.clipY0) >= std::min(y1, rt.clipY1))
      return;
    const float rx = c[0].x, ry = c[0].y, rw = c[2].x - c[0].x, rh = c[1].y - c[0].y;
    const SampledPicture* sampled = PreSampled(options, material, x0, y0, x1, y1, rx, ry, rw, rh, t[0], t[2], q.tint);
    // Opaque pixels drawn "over" replace what is under them: copied, not blended. A plain panel
    // is opaque when its tint is; a sampled picture when every texel is.
    const BlendMode mode = options.blendOverride ? options.blend : material.blend;
    const bool solid = snap && options.texture == WhiteTexture().get() && Color32::From(q.tint).a == 255;
    const bool opaque = mode == BlendMode::Alpha && (solid || (sampled && sampled->opaque));
    if (opaque) rt.blend = BlendMode::Replace;
    if (clearPending_ && &target == screen_.get()) {
      // An opaque picture (or one that replaces what is under it) over all that is being drawn,
      // the whole screen or the part drawn again: the clear is not needed.
      const RectInt region = part_ ? *part_ : RectInt{0, 0, target.width(), target.height()};
      const int rx1 = region.x + region.width, ry1 = region.y + region.height;
      const bool covers = (opaque || mode == BlendMode::Replace) && x0 <= region.x && y0 <= region.y && x1 >= rx1 &&
                          y1 >= ry1 && rt.clipX0 <= region.x && rt.clipY0 <= region.y && rt.clipX1 >= rx1 &&
                          rt.clipY1 >= ry1;
      if (covers) clearPending_ = false;
      else FlushClears();
    }
    if (sampled) {
      CopySampled(rt, *sampled, x0, y0, x1, y1);
      return;
    }
    if (solid && rt.blend == BlendMode::Replace) {
      // A plain opaque panel: its colour straight into the rows.
      const Color32 colour = Color32::From(q.tint);
      const int fx0 = std::max({x0, rt.clipX0, rt.windowX0}), fx1 = std::min({x1, rt.clipX1, rt.windowX1});
      for (int y = std::max(y0, rt.clipY0), y1c = std::min(y1, rt.clipY1); y < y1c && fx0 < fx1; ++y)
        std::fill(target.row(y) + fx0, target.row(y) + fx1, colour);
      return;
    }
    RasterRect(rt, x0, y0, x1, y1, rx, ry, rw, rh, t[0], t[2], q.tint);
    return;
  }
  FlushClear(target);
  const Color tints[3] = {q.tint, q.tint, q.tint};
  const Vector2 p0[3] = {c[0], c[1], c[2]}, u0[3] = {t[0], t[1], t[2]};
  const Vector2 p1[3] = {c[0], c[2], c[3]}, u1[3] = {t[0], t[2], t[3]};
  RasterTriangle(rt, p0, u0, tints);
  RasterTriangle(rt, p1, u1, tints);
}

void Renderer::CopySampled(const RasterTarget& rt, const SampledPicture& sampled, int x0, int y0, int x1, int y1) {
  // Copied 1:1 from the picture sampled (and tinted) at this size and place, as the default
  // material would: its opaque run of each row straight, the rest blended.
  const int cx0 = std::max({x0, rt.clipX0, rt.windowX0}), cx1 = std::min({x1, rt.clipX1, rt.windowX1});
  const int cy0 = std::max(y0, rt.clipY0), cy1 = std::min(y1, rt.clipY1);
  const int n = cx1 - cx0;
  if (n <= 0) return;
  for (int y = cy0; y < cy1; ++y) {
    const Color32* src = sampled.texels->row(y - y0) + (cx0 - x0);
    Color32* dst = rt.target->row(y) + cx0;
    if (rt.blend != BlendMode::Alpha) {
      BlendRow(dst, src, n, rt.blend);
      continue;
    }
    const auto [from, to] = sampled.opaqueRuns[static_cast<size_t>(y - y0)];
    const int a = std::clamp(static_cast<int>(from) - (cx0 - x0), 0, n);
    const int b = std::clamp(static_cast<int>(to) - (cx0 - x0), a, n);
    BlendOverRow(dst, src, a);
    std::memcpy(dst + a, src + a, static_cast<size_t>(b - a) * sizeof(Color32));
    BlendOverRow(dst + b, src + b, n - b);
  }
}

const SampledPicture* Renderer::PreSampled(const DrawOptions& options, const Material& material, int x0, int y0, int x1,
                                    int y1, float rx, float ry, float rw, float rh, Vector2 uvMin, Vector2 uvMax,
                                    Color tint) {
  // Only the default material reads nothing but the texture; targets change without notice.
  const Texture* texture = options.texture;
  if (!pictureCacheEnabled || !texture || &material != impl_->spriteMaterial.get() || rw == 0 || rh == 0) return nullptr;
  if (texture == WhiteTexture().get() || dynamic_cast<const RenderTexture*>(texture)) return nullptr;
  SampledRect r;
  r.du = (uvMax.x - uvMin.x) / rw;
  r.dv = (uvMax.y - uvMin.y) / rh;
  r.u0 = uvMin.x + (x0 + 0.5f - rx) * r.du;
  r.vMin = uvMin.y;
  r.ry = ry;
  r.y0 = y0;
  r.width = x1 - x0;
  r.height = y1 - y0;
  // Already 1:1 on texel centres and untinted: the direct draw copies rows as they are.
  const Color32 tint32 = Color32::From(tint);
  const float fx = r.u0 * texture->width() - 0.5f, fy = r.V(0) * texture->height() - 0.5f;
  if (tint32 == Color32{255, 255, 255, 255} && std::fabs(r.du * texture->width() - 1) < 1e-5f &&
      std::fabs(r.dv * texture->height() - 1) < 1e-5f && std::fabs(fx - std::round(fx)) < 1e-3f &&
      std::fabs(fy - std::round(fy)) < 1e-3f)
    return nullptr;
  return impl_->pictures.Find(*texture, texture->filterMode, texture->wrapMode, r, tint32);
}

void Renderer::DrawTriangles(RenderTexture& target, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                             const std::vector<Color>& colors, const std::vector<uint32_t>& triangles,
                             const DrawOptions& options) {
  if (probing_) {
    // Rare on the screen (meshes of the interface): not described, the frame is drawn.
    ProbeUnknown();
    return;
  }
  target.Apply();
  FlushClear(target);
  Material& material = options.material ? *options.material : *impl_->spriteMaterial;
  DrawContext context{&target, target.width(), target.height(), options.texture};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), options.blendOverride ? options.blend : material.blend,
                                     options.clip);
  ApplyPart(target, rt);
  // Short uv or colour arrays are padded so that every vertex has both.
  const bool uvOk = uvs.size() >= points.size(), colorOk = colors.size() >= points.size();
  if (uvOk && colorOk) {
    RasterTriangleList(rt, points.data(), uvs.data(), colors.data(), points.size(), triangles.data(), triangles.size());
    return;
  }
  auto& uvTmp = impl_->uvScratch;
  auto& colorTmp = impl_->colorScratch;
  uvTmp.assign(uvs.begin(), uvs.begin() + static_cast<std::ptrdiff_t>(std::min(uvs.size(), points.size())));
  uvTmp.resize(points.size());
  colorTmp.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(std::min(colors.size(), points.size())));
  colorTmp.resize(points.size(), Color::White());
  RasterTriangleList(rt, points.data(), uvTmp.data(), colorTmp.data(), points.size(), triangles.data(), triangles.size());
}

void Renderer::DrawMesh(const Mesh& mesh, Vector3 position, float rotationZ, Vector3 scale, MaterialPtr material,
                        int layer, Camera* camera) {
  std::unique_ptr<Impl::Queued> q;
  if (!impl_->spare.empty()) {
    q = std::move(impl_->spare.back());
    impl_->spare.pop_back();
  } else {
    q = std::make_unique<Impl::Queued>();
  }
  q->camera = camera;
  q->anyCamera = camera == nullptr;
  q->layer = layer;
  q->material = std::move(material);
  q->vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
  q->uv.assign(mesh.uv.begin(), mesh.uv.end());
  q->colors.assign(mesh.colors.begin(), mesh.colors.end());
  q->triangles.assign(mesh.triangles.begin(), mesh.triangles.end());
  q->position = position;
  q->rotationZ = rotationZ;
  q->scale = scale;
  impl_->queue.push_back(std::move(q));
}

size_t Renderer::QueuedMeshCount() const { return impl_->queue.size(); }

void Renderer::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void Renderer::RemoveCamera(Camera* camera) { std::erase(cameras_, camera); }

void Renderer::ForgetCamera(Camera* camera) {
  RemoveCamera(camera);
  auto& queue = impl_->queue;
  for (size_t i = 0; i < queue.size();) {
    Camera* c = queue[i]->camera.get();
    if (!queue[i]->anyCamera && (c == nullptr || c == camera)) {
      DropQueued(i);
    } else {
      ++i;
    }
  }
}

void Renderer::DropQueued(size_t index) {
  auto& queue = impl_->queue;
  std::unique_ptr<Impl::Queued> q = std::move(queue[index]);
  queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
  q->material.reset();
  q->camera = nullptr;
  impl_->spare.push_back(std::move(q));
}

void Renderer::AddRendererComponent(RendererComponent* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}

void Renderer::RemoveRendererComponent(RendererComponent* r) { std::erase(renderers_, r); }

void Renderer::RenderCamera(Camera& camera) {
  RenderTexture& target = camera.targetTexture ? *camera.targetTexture : *screen_;
  if (camera.clearFlags == CameraClear::SolidColor) {
    if (&target == screen_.get()) {
      clearPending_ = true;  // replaces any clear still waiting: nothing was drawn since
      clearColor_ = Color32::From(camera.backgroundColor);
    } else {
      target.Fill(Color32::From(camera.backgroundColor));
    }
  }

  // Queued meshes of this camera, in queue order; all of them leave the queue now.
  auto& queue = impl_->queue;
  for (size_t i = 0; i < queue.size();) {
    Impl::Queued& q = *queue[i];
    if (q.anyCamera || q.camera.get() != &camera) {
      ++i;
      continue;
    }
    if (q.material && Sees(camera, q.layer)) DrawQueued(q, camera, target);
    DropQueued(i);
  }
  for (auto& qp : queue)
    if (qp->anyCamera && qp->material && Sees(camera, qp->layer)) DrawQueued(*qp, camera, target);

  auto& sorted = impl_->sortedRenderers;
  sorted.clear();
  for (RendererComponent* r : renderers_) {
    if (r->isActiveAndEnabled() && Sees(camera, r->gameObject().layer)) sorted.push_back(r);
  }
  StableSortBy(sorted, [](RendererComponent* r) { return r->sortingOrder; });
  if (!sorted.empty()) {
    FlushClear(target);
    target.Apply();
  }
  for (RendererComponent* r : sorted) r->Draw(camera, target);

  for (size_t i = 0; i < impl_->drawers.size(); ++i) {
    auto& d = impl_->drawers[i];
    if (d.id && d.camera) d.camera(camera, target);
  }
}

bool Renderer::DescribeOwnContent(Camera& camera) {
  // Queued meshes are not described; renderers describe themselves, in the order they draw.
  for (const auto& q : impl_->queue)
    if ((q->anyCamera || q->camera.get() == &camera) && Sees(camera, q->layer)) return false;
  auto& sorted = impl_->sortedRenderers;
  sorted.clear();
  for (RendererComponent* r : renderers_)
    if (r->isActiveAndEnabled() && Sees(camera, r->gameObject().layer)) sorted.push_back(r);
  StableSortBy(sorted, [](RendererComponent* r) { return r->sortingOrder; });
  for (RendererComponent* r : sorted)
    if (!r->Describe(camera, *screen_)) return false;
  return true;
}

bool Renderer::ProbeScreen(const std::vector<Camera*>& screenCameras) {
  ScreenProbe& probe = *probe_;
  probing_ = true;
  probe.Begin(screen_->width(), screen_->height());
  // What concerns the whole screen (its size, the cameras and their clears) apart from the draws.
  probe.HashValue(screen_->width());
  probe.HashValue(screen_->height());
  for (Camera* c : screenCameras) {
    probe.HashValue(c);
    probe.HashValue(c->clearFlags);
    probe.HashValue(c->backgroundColor);
  }
  probe.EndScreenLevel();
  for (Camera* c : screenCameras) {
    // Meshes, sprites, lines and particles draw themselves: a frame with any that cannot
    // describe itself is drawn.
    if (!DescribeOwnContent(*c)) probe.Unknown();
    for (size_t i = 0; i < impl_->drawers.size() && !probe.unknown(); ++i) {
      auto& d = impl_->drawers[i];
      if (d.id && d.camera) d.camera(*c, *screen_);
    }
  }
  for (size_t i = 0; i < impl_->drawers.size() && !probe.unknown(); ++i) {
    auto& d = impl_->drawers[i];
    if (d.id && d.overlay) d.overlay(*screen_);
  }
  probing_ = false;
  afterProbe_ = true;
  return probe.End();
}

void Renderer::MovePixels(RectInt clip, int dx, int dy) {
  // The pixels of `clip` that stay inside it once moved, rows taken in an order that never
  // reads a row already written.
  const int x0 = std::max(clip.x, clip.x + dx), x1 = std::min(clip.x + clip.width, clip.x + clip.width + dx);
  const int y0 = std::max(clip.y, clip.y + dy), y1 = std::min(clip.y + clip.height, clip.y + clip.height + dy);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(Color32);
  auto move = [&](int y) { std::memmove(screen_->row(y) + x0, screen_->row(y - dy) + (x0 - dx), bytes); };
  if (dy > 0)
    for (int y = y1 - 1; y >= y0; --y) move(y);
  else
    for (int y = y0; y < y1; ++y) move(y);
}

void Renderer::DrawScreen(const std::vector<Camera*>& screenCameras, const RectInt* part) {
  part_ = part;
  for (Camera* c : screenCameras) RenderCamera(*c);
  for (size_t i = 0; i < impl_->drawers.size(); ++i) {
    auto& d = impl_->drawers[i];
    if (d.id && d.overlay) d.overlay(*screen_);
  }
  FlushClears();
  part_ = nullptr;
}

template <class Q>
void Renderer::DrawQueued(const Q& q, Camera& camera, RenderTexture& target) {
  // Object space → world (scale, rotate, move) → target pixels, folded into one affine map.
  const float rad = q.rotationZ * kPi / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const Vector3 origin = camera.WorldToScreenPoint(q.position);
  const Vector3 ex = camera.WorldToScreenPoint(q.position + Vector3{cs * q.scale.x, sn * q.scale.x, 0}) - origin;
  const Vector3 ey = camera.WorldToScreenPoint(q.position + Vector3{-sn * q.scale.y, cs * q.scale.y, 0}) - origin;
  FlushClear(target);
  Material& material = *q.material;
  DrawContext context{&target, target.width(), target.height(), nullptr};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), material.blend, nullptr);
  ApplyPart(target, rt);
  const size_t n = q.vertices.size();
  auto& pts = impl_->pointScratch;
  auto& uvTmp = impl_->uvScratch;
  auto& colorTmp = impl_->colorScratch;
  pts.resize(n);
  float lowest = 1e30f, highest = -1e30f, leftmost = 1e30f, rightmost = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 v = q.vertices[i];
    pts[i] = {origin.x + ex.x * v.x + ey.x * v.y, origin.y + ex.y * v.x + ey.y * v.y};
    lowest = std::min(lowest, pts[i].y);
    highest = std::max(highest, pts[i].y);
    leftmost = std::min(leftmost, pts[i].x);
    rightmost = std::max(rightmost, pts[i].x);
  }
  // A dab changes a small rectangle of its target; what shows the target redraws only that.
  if (n == 0) {
    target.Apply();
  } else {
    const int y0 = std::clamp(static_cast<int>(std::floor(lowest)) - 1, 0, target.height());
    const int y1 = std::clamp(static_cast<int>(std::ceil(highest)) + 1, 0, target.height());
    const int x0 = std::clamp(static_cast<int>(std::floor(leftmost)) - 1, 0, target.width());
    const int x1 = std::clamp(static_cast<int>(std::ceil(rightmost)) + 1, 0, target.width());
    target.MarkChanged(RectInt{x0, y0, x1 - x0, y1 - y0});
  }
  uvTmp.assign(q.uv.begin(), q.uv.begin() + static_cast<std::ptrdiff_t>(std::min(q.uv.size(), n)));
  uvTmp.resize(n);
  colorTmp.assign(q.colors.begin(), q.colors.begin() + static_cast<std::ptrdiff_t>(std::min(q.colors.size(), n)));
  colorTmp.resize(n, Color::White());
  RasterTriangleList(rt, pts.data(), uvTmp.data(), colorTmp.data(), n, q.triangles.data(), q.triangles.size());
}

int Renderer::AddCameraDrawer(CameraDrawer drawer, int order) {
  Impl::Drawer d{impl_->nextDrawerId++, order, std::move(drawer), nullptr};
  auto it = std::upper_bound(impl_->drawers.begin(), impl_->drawers.end(), order,
                             [](int o, const Impl::Drawer& x) { return o < x.order; });
  impl_->drawers.insert(it, std::move(d));
  return impl_->nextDrawerId - 1;
}

int Renderer::AddOverlayDrawer(OverlayDrawer drawer, int order) {
  Impl::Drawer d{impl_->nextDrawerId++, order, nullptr, std::move(drawer)};
  auto it = std::upper_bound(impl_->drawers.begin(), impl_->drawers.end(), order,
                             [](int o, const Impl::Drawer& x) { return o < x.order; });
  impl_->drawers.insert(it, std::move(d));
  return impl_->nextDrawerId - 1;
}

void Renderer::RemoveDrawer(int id) {
  // Only marked here: a drawer may remove itself (or another) while the drawers run.
  for (auto& d : impl_->drawers)
    if (d.id == id) d.id = 0;
}

TexturePtr Renderer::CaptureFrame() const {
  const_cast<Renderer*>(this)->FlushClears();
  return CopyTexture(*screen_);
}

RenderTexturePtr Renderer::GetTemporary(int width, int height) {
  auto& pool = impl_->temporaries;
  for (size_t i = 0; i < pool.size(); ++i) {
    if (pool[i]->width() == width && pool[i]->height() == height) {
      RenderTexturePtr t = std::move(pool[i]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
      t->DiscardContents();
      return t;
    }
  }
  return std::make_shared<RenderTexture>(width, height, "temporary");
}

void Renderer::ReleaseTemporary(RenderTexturePtr texture) {
  if (!texture) return;
  auto& pool = impl_->temporaries;
  pool.push_back(std::move(texture));
  if (pool.size() > 4) pool.erase(pool.begin());  // keep only a few big buffers around
}

TexturePtr Renderer::RenderToNewTexture(int width, int height, const std::function<void(RenderTexture&)>& draw) {
  // Drawn straight into the texture handed out: a target is a texture, so nothing is copied.
  auto texture = std::make_shared<RenderTexture>(width, height);
  if (draw) draw(*texture);
  texture->Apply();
  return texture;
}

void Renderer::OnRender() {
  std::erase_if(impl_->drawers, [](const Impl::Drawer& d) { return d.id == 0; });

  auto& sorted = impl_->sortedCameras;
  sorted.assign(cameras_.begin(), cameras_.end());
  StableSortBy(sorted, [](Camera* c) { return c->depth; });
  std::erase_if(sorted, [](Camera* c) { return !c->isActiveAndEnabled(); });

  // Targets of their own first (they always render: their content accumulates), then the
  // screen, which may be left as it is. Only when that keeps the cameras' order.
  bool ordered = true, onScreen = false;
  for (Camera* c : sorted) {
    const bool screen = !c->targetTexture || c->targetTexture.get() == screen_.get();
    if (!screen && onScreen) ordered = false;
    onScreen = onScreen || screen;
  }
  if (skipUnchangedFrames && ordered) {
    std::vector<Camera*>& screenCameras = impl_->screenCameras;
    screenCameras.clear();
    for (Camera* c : sorted) {
      if (c->targetTexture && c->targetTexture.get() != screen_.get()) RenderCamera(*c);
      else screenCameras.push_back(c);
    }
    const bool described = ProbeScreen(screenCameras);
    DamageList& damage = *damage_;
    damage.Reset(screen_->width(), screen_->height());
    ScreenProbe::Shift shift;
    const bool comparable = described && screen_->version() == lastScreenVersion_ && probe_->Compare(damage, shift);
    const int64_t screenArea = static_cast<int64_t>(screen_->width()) * screen_->height();
    const bool moves = shift.dx != 0 || shift.dy != 0;
    if (comparable && damage.empty() && !moves) {
      ++framesSkipped_;
      lastDrawnRows_ = {};
    } else if (comparable && partialFrames && damage.area() * 20 < screenArea * 17) {
      // Only the parts that changed, each drawn as the whole screen would be there, after the
      // pixels of a scroll group that moved were moved.
      ++framesPartial_;
      Rows rows{screen_->height(), 0};
      auto cover = [&rows](const RectInt& r) {
        if (r.height <= 0) return;
        rows.y0 = std::min(rows.y0, r.y);
        rows.y1 = std::max(rows.y1, r.y + r.height);
      };
      if (moves) {
        MovePixels(shift.clip, shift.dx, shift.dy);
        cover(shift.clip);
      }
      for (const RectInt& part : damage.rects()) {
        DrawScreen(screenCameras, &part);
        cover(part);
      }
      lastDrawnRows_ = rows.y0 < rows.y1 ? Rows{std::max(0, rows.y0), std::min(screen_->height(), rows.y1)} : Rows{};
      screen_->Apply();
    } else {
      DrawScreen(screenCameras, nullptr);
      lastDrawnRows_ = {0, screen_->height()};
      screen_->Apply();
    }
  } else {
    probe_->Forget();
    for (Camera* c : sorted) RenderCamera(*c);
    lastDrawnRows_ = {0, screen_->height()};
    for (size_t i = 0; i < impl_->drawers.size(); ++i) {
      auto& d = impl_->drawers[i];
      if (d.id && d.overlay) d.overlay(*screen_);
    }
    FlushClears();
    screen_->Apply();
  }
  lastScreenVersion_ = screen_->version();
  afterProbe_ = false;
  if (present) present(*screen_);

  // Meshes for every camera, and those whose camera has gone, last one frame.
  auto& queue = impl_->queue;
  for (size_t i = 0; i < queue.size();) {
    if (queue[i]->anyCamera || !queue[i]->camera) {
      DropQueued(i);
    } else {
      ++i;
    }
  }
}

void Renderer::OnSceneUnloading() {
  // The scene's textures are not kept alive by the last frame's description.
  probe_->Forget();
  impl_->pictures.Clear();
  auto& queue = impl_->queue;
  while (!queue.empty()) DropQueued(queue.size() - 1);
  active_ = nullptr;
}

// Without a renderer (a test of the component alone) there is simply nothing to draw it.
void RendererComponent::OnEnable() {
  if (Renderer* renderer = engine().GetService<Renderer>()) renderer->AddRendererComponent(this);
}
void RendererComponent::OnDisable() {
  if (Renderer* renderer = engine().GetService<Renderer>()) renderer->RemoveRendererComponent(this);
}

Renderer& GetRenderer(const Engine& engine) { return engine.Get<Renderer>(); }

}  // namespace cb
