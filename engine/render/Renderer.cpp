// The renderer service: immediate draws and passes, the per-camera mesh queue, and the frame's
// camera order. Scratch storage (sorted lists, queued-mesh slots) is kept between frames so that
// a frame allocates nothing once it has been seen.
#include "engine/render/Renderer.h"

#include <cstring>

#include "engine/render/Blend.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RowSampler.h"
#include "engine/render/Raster.h"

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

// Whether `camera` draws what stands on render layer `layer`.
bool Sees(const Camera& camera, int layer) {
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : impl_(std::make_unique<Impl>()), engine_(engine), screen_(std::make_shared<RenderTexture>(1080, 1920, "screen")) {}

Renderer::~Renderer() = default;

void Renderer::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == screen_->width() && height == screen_->height())) return;
  screen_->Resize(width, height);
}

int Renderer::screenWidth() const { return screen_->width(); }
int Renderer::screenHeight() const { return screen_->height(); }

void Renderer::Probe(const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  uint64_t h = probeHash_;
  for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
  probeHash_ = h;
}

void Renderer::ProbeMark(float y0, float y1) {
  const int a = std::clamp(static_cast<int>(std::floor(y0)) - 1, 0, screen_->height());
  const int b = std::clamp(static_cast<int>(std::ceil(y1)) + 1, a, screen_->height());
  records_.push_back({probeHash_, a, b, {}, false});
  if (pendingHasShape_) {
    records_.back().shape = std::move(pendingShape_);
    records_.back().hasShape = true;
    pendingShape_ = {};
    pendingHasShape_ = false;
  }
  probeHash_ = 0xcbf29ce484222325ull;
}

bool Renderer::ChangedTextureRows(const DrawRecord& now, const DrawRecord& then, int& y0, int& y1) const {
  // The same upright quad in the same place, only the contents of its textures changed.
  if (!now.hasShape || !then.hasShape || now.shape.hash != then.shape.hash || !now.shape.upright ||
      now.y0 != then.y0 || now.y1 != then.y1 || now.shape.textures.size() != then.shape.textures.size())
    return false;
  const DrawRecord::Shape& s = now.shape;
  y0 = screen_->height();
  y1 = 0;
  for (size_t k = 0; k < s.textures.size(); ++k) {
    const auto& [texture, version] = s.textures[k];
    if (texture != then.shape.textures[k].first) return false;
    const uint64_t before = then.shape.textures[k].second;
    if (version == before) continue;
    int r0, r1;
    if (!texture->ChangedRowsSince(before, r0, r1)) return false;
    if (r0 >= r1) continue;
    // Texture rows to screen rows through the quad's v, with a texel and a pixel to spare for
    // the filtering between rows.
    const float h = static_cast<float>(texture->height());
    const float perV = (s.cornerY1 - s.cornerY0) / (s.v1 - s.v0);
    const float a = s.cornerY0 + (r0 / h - s.v0) * perV, b = s.cornerY0 + (r1 / h - s.v0) * perV;
    const float spare = std::fabs(perV) / h + 2;
    y0 = std::min(y0, static_cast<int>(std::floor(std::min(a, b) - spare)));
    y1 = std::max(y1, static_cast<int>(std::ceil(std::max(a, b) + spare)));
  }
  y0 = std::clamp(y0, now.y0, now.y1);
  y1 = std::clamp(y1, y0, now.y1);
  return true;
}

bool Renderer::ScreenBand(Rect& band) const {
  if (!bandActive_) return false;
  band = {-1e6f, static_cast<float>(bandY0_), 2e6f, static_cast<float>(bandY1_ - bandY0_)};
  return true;
}

void Renderer::FlushClears() {
  if (!clearPending_) return;
  clearPending_ = false;
  if (bandActive_) {
    for (int y = bandY0_; y < bandY1_; ++y) std::fill(screen_->row(y), screen_->row(y) + screen_->width(), clearColor_);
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
  if (probing_) {
    ProbeUnknown();
    return;
  }
  target.Apply();
  FlushClear(target);
  if (source) FlushClear(*source);
  DrawContext context{&target, target.width(), target.height(), source};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), material.blend, nullptr);
  RasterRect(rt, 0, 0, target.width(), target.height(), 0, 0, static_cast<float>(target.width()),
             static_cast<float>(target.height()), {0, 0}, {1, 1}, Color::White());
}

void Renderer::DrawQuad(RenderTexture& target, const Quad& q, const DrawOptions& options) {
  Material& material = options.material ? *options.material : *impl_->spriteMaterial;
  if (probing_) {
    if (&target != screen_.get()) return ProbeUnknown();
    // This draw's own values, then its material with the contents of its textures.
    const uint64_t outer = probeHash_;
    probeHash_ = 0xcbf29ce484222325ull;
    ProbeValue(q);
    if (options.texture) {
      ProbeValue(options.texture->serial());
      // A texture the material holds too has its contents followed with the material's.
      bool held = false;
      material.ForEachTexture([&](const TexturePtr& t) { held = held || t.get() == options.texture; });
      if (!held) ProbeValue(options.texture->version());
      ProbeValue(options.texture->filterMode);
      ProbeValue(options.texture->wrapMode);
    }
    ProbeValue(options.blendOverride);
    ProbeValue(options.blend);
    float y0 = std::min({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    float y1 = std::max({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    if (options.clip) {
      ProbeValue(*options.clip);
      y0 = std::max(y0, options.clip->y);
      y1 = std::min(y1, options.clip->yMax());
    }
    const uint64_t own = probeHash_ ^ (outer * 0x9E3779B97F4A7C15ull);
    probeHash_ = own;
    ProbeValue(material.Signature());
    // The same draw but for what its material's textures hold: a changed texture (the paint
    // under the brush) then changes only the screen rows its changed rows land on.
    DrawRecord::Shape& shape = pendingShape_;
    shape = {};
    shape.hash = own ^ (material.Signature(false) * 0xC2B2AE3D27D4EB4Full);
    shape.cornerY0 = q.corners[0].y;
    shape.cornerY1 = q.corners[1].y;
    shape.v0 = q.uvs[0].y;
    shape.v1 = q.uvs[1].y;
    shape.upright = q.corners[0].x == q.corners[1].x && q.corners[2].x == q.corners[3].x &&
                    q.corners[0].y == q.corners[3].y && q.corners[1].y == q.corners[2].y && q.uvs[0].y == q.uvs[3].y &&
                    q.uvs[1].y == q.uvs[2].y && q.uvs[0].y != q.uvs[1].y;
    material.ForEachTexture([&shape](const TexturePtr& t) { shape.textures.push_back({t, t->version()}); });
    pendingHasShape_ = true;
    ProbeMark(y0, std::max(y0, y1));
    return;
  }
  target.Apply();
  DrawContext context{&target, target.width(), target.height(), options.texture};
  material.shader().Bind(material, context);
  RasterTarget rt = MakeRasterTarget(target, material.shader(), options.blendOverride ? options.blend : material.blend,
                                     options.clip);
  ApplyBand(target, rt);
  const Vector2* c = q.corners;
  const Vector2* t = q.uvs;
  const bool axisAligned = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
                           t[0].x == t[1].x && t[2].x == t[3].x && t[0].y == t[3].y && t[1].y == t[2].y;
  if (axisAligned) {
    const float xa = std::min(c[0].x, c[2].x), xb = std::max(c[0].x, c[2].x);
    const float ya = std::min(c[0].y, c[1].y), yb = std::max(c[0].y, c[1].y);
    const int x0 = static_cast<int>(std::ceil(xa - 0.5f)), y0 = static_cast<int>(std::ceil(ya - 0.5f));
    const int x1 = static_cast<int>(std::ceil(xb - 0.5f)), y1 = static_cast<int>(std::ceil(yb - 0.5f));
    const float rx = c[0].x, ry = c[0].y, rw = c[2].x - c[0].x, rh = c[1].y - c[0].y;
    const Texture* sampled = PreSampled(options, material, x0, y0, x1, y1, rx, ry, rw, rh, t[0], t[2], q.tint);
    if (clearPending_ && &target == screen_.get()) {
      // An opaque picture over the whole screen, drawn straight or over: the clear is not needed.
      const BlendMode mode = options.blendOverride ? options.blend : material.blend;
      const bool covers = sampled && PictureCache::Opaque(*sampled) && mode != BlendMode::Additive && x0 <= rt.clipX0 &&
                          y0 <= rt.clipY0 && x1 >= rt.clipX1 && y1 >= rt.clipY1 && rt.clipX0 == 0 && rt.clipY0 == 0 &&
                          rt.clipX1 == target.width() && rt.clipY1 == target.height();
      if (covers) clearPending_ = false;
      else FlushClears();
    }
    if (sampled) {
      // Copied 1:1 from the picture sampled (and tinted) at this size and place.
      DrawContext direct{&target, target.width(), target.height(), sampled};
      material.shader().Bind(material, direct);
      RasterRect(rt, x0, y0, x1, y1, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                 static_cast<float>(y1 - y0), {0, 0}, {1, 1}, Color::White());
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

const Texture* Renderer::PreSampled(const DrawOptions& options, const Material& material, int x0, int y0, int x1,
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
  ApplyBand(target, rt);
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

bool Renderer::HasOwnContent(Camera& camera) const {
  for (const auto& q : impl_->queue)
    if ((q->anyCamera || q->camera.get() == &camera) && Sees(camera, q->layer)) return true;
  for (RendererComponent* r : renderers_)
    if (r->isActiveAndEnabled() && Sees(camera, r->gameObject().layer)) return true;
  return false;
}

bool Renderer::ProbeScreen(const std::vector<Camera*>& screenCameras) {
  probing_ = true;
  probeUnknown_ = false;
  records_.clear();
  // What concerns the whole screen (its size, the cameras and their clears) apart from the draws.
  probeHash_ = 0xcbf29ce484222325ull;
  ProbeValue(screen_->width());
  ProbeValue(screen_->height());
  for (Camera* c : screenCameras) {
    ProbeValue(c);
    ProbeValue(c->clearFlags);
    ProbeValue(c->backgroundColor);
  }
  frameLevel_ = probeHash_;
  probeHash_ = 0xcbf29ce484222325ull;
  for (Camera* c : screenCameras) {
    // Meshes, sprites, lines and particles draw themselves: a frame with any is drawn.
    if (HasOwnContent(*c)) probeUnknown_ = true;
    for (size_t i = 0; i < impl_->drawers.size() && !probeUnknown_; ++i) {
      auto& d = impl_->drawers[i];
      if (d.id && d.camera) d.camera(*c, *screen_);
    }
  }
  for (size_t i = 0; i < impl_->drawers.size() && !probeUnknown_; ++i) {
    auto& d = impl_->drawers[i];
    if (d.id && d.overlay) d.overlay(*screen_);
  }
  // Anything hashed but not marked as a draw of its own counts for the whole screen.
  frameLevel_ ^= probeHash_ * 0x9E3779B97F4A7C15ull;
  probing_ = false;
  afterProbe_ = true;
  return !probeUnknown_;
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
  ApplyBand(target, rt);
  const size_t n = q.vertices.size();
  auto& pts = impl_->pointScratch;
  auto& uvTmp = impl_->uvScratch;
  auto& colorTmp = impl_->colorScratch;
  pts.resize(n);
  float lowest = 1e30f, highest = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 v = q.vertices[i];
    pts[i] = {origin.x + ex.x * v.x + ey.x * v.y, origin.y + ex.y * v.x + ey.y * v.y};
    lowest = std::min(lowest, pts[i].y);
    highest = std::max(highest, pts[i].y);
  }
  // A dab changes a few rows of its target; what shows the target redraws only those.
  if (n == 0) target.Apply();
  else
    target.MarkChanged(std::clamp(static_cast<int>(std::floor(lowest)) - 1, 0, target.height()),
                       std::clamp(static_cast<int>(std::ceil(highest)) + 1, 0, target.height()));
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
  bool skip = false;
  if (skipUnchangedFrames && ordered) {
    std::vector<Camera*>& screenCameras = impl_->screenCameras;
    screenCameras.clear();
    for (Camera* c : sorted) {
      if (c->targetTexture && c->targetTexture.get() != screen_.get()) RenderCamera(*c);
      else screenCameras.push_back(c);
    }
    const bool described = ProbeScreen(screenCameras);
    const bool comparable = described && lastScreenValid_ && frameLevel_ == lastFrameLevel_ &&
                            records_.size() == lastRecords_.size() && screen_->version() == lastScreenVersion_;
    if (comparable) {
      // The rows that changed: those of every draw that is not what it was, then and now.
      int y0 = screen_->height(), y1 = 0;
      for (size_t i = 0; i < records_.size(); ++i) {
        const DrawRecord &now = records_[i], &then = lastRecords_[i];
        if (now.hash == then.hash && now.y0 == then.y0 && now.y1 == then.y1) continue;
        int a, b;
        if (ChangedTextureRows(now, then, a, b)) {
          y0 = std::min(y0, a);
          y1 = std::max(y1, b);
          continue;
        }
        y0 = std::min({y0, now.y0, then.y0});
        y1 = std::max({y1, now.y1, then.y1});
      }
      if (y0 >= y1) {
        skip = true;
      } else if ((y1 - y0) * 5 < screen_->height() * 3 && bandedFrames) {
        bandActive_ = true;
        bandY0_ = y0;
        bandY1_ = y1;
      }
    }
    lastScreenValid_ = described;
    lastFrameLevel_ = frameLevel_;
    lastRecords_.swap(records_);
    if (!skip)
      for (Camera* c : screenCameras) RenderCamera(*c);
  } else {
    lastScreenValid_ = false;
    for (Camera* c : sorted) RenderCamera(*c);
  }

  if (skip) {
    ++framesSkipped_;
    lastDrawnRows_ = {};
  } else {
    if (bandActive_) ++framesBanded_;
    lastDrawnRows_ = bandActive_ ? Rows{bandY0_, bandY1_} : Rows{0, screen_->height()};
    for (size_t i = 0; i < impl_->drawers.size(); ++i) {
      auto& d = impl_->drawers[i];
      if (d.id && d.overlay) d.overlay(*screen_);
    }
    FlushClears();
    screen_->Apply();
    lastScreenVersion_ = screen_->version();
    bandActive_ = false;
  }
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
  records_.clear();
  lastRecords_.clear();
  lastScreenValid_ = false;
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
