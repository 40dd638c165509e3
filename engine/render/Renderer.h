// The renderer: the engine service that owns every pixel. Cameras, sprite, line and particle
// renderers and the user interface ask it to draw; it rasterises on the CPU into render targets
// and the screen target, and hands the finished frame to the platform.
//
// Immediate operations (Blit, MaterialPass, DrawQuad, ReadPixels) act at once on a target;
// DrawMesh queues a mesh for one camera, drawn at that camera's next render and then dropped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace cb {

class Camera;
class DamageList;
class ScreenProbe;
struct RasterTarget;
struct SampledPicture;

// A screen-space quad: corners in target pixels (lower-left, upper-left, upper-right,
// lower-right), their texture coordinates and an optional clip rectangle in target pixels.
struct Quad {
  Vector2 corners[4];
  Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  Color tint{1, 1, 1, 1};
};

struct DrawOptions {
  const Texture* texture = nullptr;   // sampled by the default material; also the shader's source
  Material* material = nullptr;       // null: the default sprite material
  bool blendOverride = false;         // use `blend` instead of the material's own
  BlendMode blend = BlendMode::Alpha;
  const Rect* clip = nullptr;         // target pixels; null: the whole target
};

// Something a camera draws besides queued meshes: sprite, line and particle renderers. The
// renderer draws the visible ones of a camera's layers by sorting order.
class RendererComponent : public Component {
 public:
  int sortingOrder = 0;
  virtual void Draw(Camera& camera, RenderTexture& target) = 0;
  // For the renderer's walk of the screen (Renderer::probing()): describes what Draw would draw
  // through Renderer::Probe and ProbeMark, and promises that Draw keeps to Renderer::ScreenPart
  // when only parts of the screen are drawn. False (the default): it cannot, and every frame
  // with it on the screen is drawn whole.
  virtual bool Describe(Camera& camera, RenderTexture& target) {
    (void)camera;
    (void)target;
    return false;
  }
  void OnEnable() override;
  void OnDisable() override;
};

class Renderer final : public EngineService {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // The screen: a target of the screen's size that the platform shows.
  void SetScreenSize(int width, int height);
  RenderTexture& screen() { return *screen_; }
  int screenWidth() const;
  int screenHeight() const;

  // The active target that ReadPixels reads; null means the screen.
  void SetActiveTarget(RenderTexture* target) { active_ = target; }
  // Copies the rectangle (x, y, w, h) of the active target into `dest` at (destX, destY).
  void ReadPixels(RectInt source, Texture& dest, int destX = 0, int destY = 0);

  // Copies `source` into `target`, stretched bilinearly to the target's size.
  void Blit(const Texture& source, RenderTexture& target);
  // Runs `material` once over every pixel of `target`; `source` (may be null, or the target
  // itself) is the shader's source texture, spanning the whole target.
  void MaterialPass(const Texture* source, RenderTexture& target, Material& material);
  // Draws one quad into `target` at once.
  void DrawQuad(RenderTexture& target, const Quad& quad, const DrawOptions& options);
  // Draws a triangle mesh already in target pixels.
  void DrawTriangles(RenderTexture& target, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                     const std::vector<Color>& colors, const std::vector<uint32_t>& triangles,
                     const DrawOptions& options);

  // Queues `mesh` (copied now) with a transform and material for `camera` on `layer`. The
  // material's parameters are read when the camera renders.
  void DrawMesh(const Mesh& mesh, Vector3 position, float rotationZ, Vector3 scale, MaterialPtr material,
                int layer, Camera* camera);
  size_t QueuedMeshCount() const;

  // Cameras register themselves while enabled.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  // A camera going away for good: it leaves the list and its queued meshes are dropped.
  void ForgetCamera(Camera* camera);
  void AddRendererComponent(RendererComponent* r);
  void RemoveRendererComponent(RendererComponent* r);
  // Renders one camera now: clear, queued meshes, renderers of its layers, then the drawers
  // attached to it (canvases of the user interface).
  void RenderCamera(Camera& camera);

  // Layers above draw through these hooks: after a camera's own content (keyed by camera), and
  // over the whole screen after every camera (screen-overlay canvases), in `order`.
  using CameraDrawer = std::function<void(Camera& camera, RenderTexture& target)>;
  using OverlayDrawer = std::function<void(RenderTexture& screen)>;
  int AddCameraDrawer(CameraDrawer drawer, int order = 0);
  int AddOverlayDrawer(OverlayDrawer drawer, int order = 0);
  void RemoveDrawer(int id);

  // Called with the finished frame each frame (the backend shows or keeps it).
  std::function<void(const RenderTexture& frame)> present;
  // A copy of the last finished frame.
  TexturePtr CaptureFrame() const;

  // A scratch target of that size (contents undefined), and its return for reuse.
  RenderTexturePtr GetTemporary(int width, int height);
  void ReleaseTemporary(RenderTexturePtr texture);
  // A new readable texture of that size with what `draw` drew into it; the active target is left
  // as it is.
  TexturePtr RenderToNewTexture(int width, int height, const std::function<void(RenderTexture& scratch)>& draw);

  // Pictures that stay put are sampled once at their drawn size (see PictureCache.h); off, every
  // draw samples its texture afresh (tests compare the two).
  bool pictureCacheEnabled = true;

  // A frame whose screen would come out exactly as the last one is not drawn again: the draws
  // of the screen's cameras and overlays are first walked without drawing (see ScreenProbe.h);
  // when nothing they would draw changed and nothing else could have changed the screen, the
  // screen keeps its pixels. Off, every frame is drawn.
  bool skipUnchangedFrames = true;
  // With it, a frame in which only some draws changed is drawn again only in the rectangles
  // they touch, then and now (see DamageList.h); off, such a frame is drawn whole.
  bool partialFrames = true;
  // True while that walk runs: drawing calls hash their arguments instead of drawing.
  bool probing() const { return probing_; }
  // Adds to the walk's hash (for code that draws without the renderer, such as text).
  void Probe(const void* data, size_t size);
  template <class T>
  void ProbeValue(const T& value) {
    Probe(&value, sizeof value);
  }
  // Something drawn this frame the walk cannot describe: the frame is drawn.
  void ProbeUnknown();
  // Ends the description of one draw, which can change at most `area` of the screen (pixels).
  void ProbeMark(const Rect& area);
  // While only parts of the screen are drawn again: the part being drawn now, else false.
  bool ScreenPart(Rect& part) const;

  // A group of draws that moves together on the screen (the content of a scroll view), with its
  // origin on the screen and the clip it is seen through: while it is open, what is drawn on the
  // screen stands on whole pixels counted from the group's origin, so the group moves by whole
  // pixels and each of its pictures keeps its size in pixels; a frame in which the group only
  // moved, over a plain opaque colour, moves its pixels on the screen and draws only what came
  // into view (see ScreenProbe.h). Groups inside a group are part of it.
  void BeginScrollGroup(const void* id, Vector2 origin, const Rect* clip);
  void EndScrollGroup();
  // Where a screen rectangle drawn inside the open group stands on the group's pixel grid (the
  // same rectangle outside one).
  Rect OnGroupGrid(const Rect& r) const {
    if (group_.depth == 0) return r;
    return {r.x + group_.offset.x, r.y + group_.offset.y, r.width, r.height};
  }
  // For the walk: a screen rectangle, and a clip in screen pixels (null: none), counted from the
  // open group's origin.
  void ProbeRect(const Rect& r);
  void ProbeClip(const Rect* clip);
  // A description of draws into a target of their own (a subtree drawn into one picture): from
  // BeginSealedWalk, drawing calls hash their arguments, in that target's pixels, instead of
  // drawing, whether or not the walk of the screen runs; EndSealedWalk gives the hash that tells
  // whether the picture would come out as it did (false: something could not be described).
  void BeginSealedWalk();
  bool EndSealedWalk(uint64_t& signature);
  uint64_t framesPartial() const { return framesPartial_; }
  uint64_t framesSkipped() const { return framesSkipped_; }
  // The screen rows [y0, y1) the last frame drew, counted from the bottom: only those can differ
  // from the frame before (none in a frame left as it was; all in one drawn whole).
  struct Rows {
    int y0 = 0, y1 = 0;
  };
  Rows lastDrawnRows() const { return lastDrawnRows_; }
  // Between that walk and the end of the frame's drawing: a canvas laid out for the walk need
  // not lay itself out again.
  bool afterProbe() const { return afterProbe_; }

  // A camera's clear of the screen waits until something draws there, and is dropped when the
  // first thing drawn is an opaque picture over the whole screen (a background): those pixels
  // would only be written twice. Code that writes a target's pixels without the renderer calls
  // this first.
  void FlushClear(const Texture& target) {
    if (clearPending_ && &target == screen_.get()) FlushClears();
  }

  // Frame step 7.
  void OnRender() override;
  void OnSceneUnloading() override;

 private:
  struct Impl;
  void DropQueued(size_t index);
  void FlushClears();
  // The walk of the screen's draws; false when it found something it cannot describe.
  bool ProbeScreen(const std::vector<Camera*>& screenCameras);
  // The walk of a camera's own content (meshes, renderer components); false when something
  // there cannot describe itself.
  bool DescribeOwnContent(Camera& camera);
  // Moves the pixels of `clip` on the screen by (dx, dy), those that stay inside it.
  void MovePixels(RectInt clip, int dx, int dy);
  // Draws the screen's cameras and overlays, limited to `part` (null: the whole screen).
  void DrawScreen(const std::vector<Camera*>& screenCameras, const RectInt* part);
  // Limits a raster target on the screen to the part being drawn again.
  template <class RT>
  void ApplyPart(const RenderTexture& target, RT& rt) const {
    if (part_ && &target == screen_.get()) {
      // Rows are cut to the part; columns only narrow the window written, so every row is
      // shaded as a whole draw shades it.
      rt.clipY0 = std::max(rt.clipY0, part_->y);
      rt.clipY1 = std::min(rt.clipY1, part_->y + part_->height);
      rt.windowX0 = part_->x;
      rt.windowX1 = part_->x + part_->width;
    }
  }
  struct ScrollGroup {
    int depth = 0;
    Vector2 origin;  // on the screen
    Vector2 offset;  // from the origin to the whole pixel it stands on
    int x = 0, y = 0;
    RectInt clip;
  } group_;
  std::unique_ptr<ScreenProbe> probe_;
  std::unique_ptr<DamageList> damage_;
  const RectInt* part_ = nullptr;  // the part of the screen being drawn again
  bool probing_ = false;
  bool probingBeforeSeal_ = false;
  bool afterProbe_ = false;
  uint64_t lastScreenVersion_ = 0;
  uint64_t framesSkipped_ = 0, framesPartial_ = 0;
  Rows lastDrawnRows_;
  bool clearPending_ = false;
  Color32 clearColor_{};
  // Whether a draw's upright quad is moved onto whole pixels: pictures of the default material.
  bool StandsOnWholePixels(const DrawOptions& options, const Material& material) const;
  const SampledPicture* PreSampled(const DrawOptions& options, const Material& material, int x0, int y0, int x1, int y1,
                            float rx, float ry, float rw, float rh, Vector2 uvMin, Vector2 uvMax, Color tint);
  void CopySampled(const RasterTarget& rt, const SampledPicture& sampled, int x0, int y0, int x1, int y1);
  template <class Q>
  void DrawQueued(const Q& queued, Camera& camera, RenderTexture& target);
  std::unique_ptr<Impl> impl_;
  Engine& engine_;
  RenderTexturePtr screen_;
  RenderTexture* active_ = nullptr;
  std::vector<Camera*> cameras_;
  std::vector<RendererComponent*> renderers_;
};

// The renderer of the engine an object belongs to (added by the app at start): engine.Get<Renderer>().
Renderer& GetRenderer(const Engine& engine);

}  // namespace cb
