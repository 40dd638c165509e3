// A canvas: the root of a user-interface tree. It is drawn over the whole screen after every
// camera (screen overlay) or by one camera after that camera's own content (the colouring page's
// canvas camera shows its UI and zooms it). It scales the 1080×1920 reference layout to the
// screen, and its own rectangle covers the screen in canvas units.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class Camera;
class RenderTexture;
class RectTransform;
class Composites;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // for ScreenSpaceCamera; without one the canvas acts as an overlay
  int sortingOrder = 0;     // higher draws later and is hit first

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  // 0 matches the width, 1 the height, between them a blend in log space.
  float matchWidthOrHeight = 0;
  float constantScaleFactor = 1;  // for ConstantPixelSize

  // False for a canvas below another canvas: it is then part of that one.
  bool isRootCanvas() const;
  // The same, as last worked out (at start, enabling and each layout pass): cheap per call.
  bool isRootCached() const { return rootCached_; }
  bool drawnByCamera() const;
  // Target pixels the canvas covers (the screen, or its camera's target).
  Vector2 screenSize() const;
  // Target pixels per canvas unit at the reference layout (before a camera zooms).
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units.
  Vector2 canvasSize() const;

  // World (canvas units) to target pixels and back, through the camera for a camera canvas.
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;
  // Target pixels per world unit right now (follows a camera's zoom).
  float pixelsPerUnit() const;

  // The layout pass: fitters, layout groups and positions of the whole tree. While no tree has
  // changed its shape, no rectangle has changed and the canvas keeps its size, only the fitters
  // and groups run (their settings are plain fields), and the tree is walked only if one of
  // them changes a rectangle.
  void Layout();
  // How many passes walked the whole tree.
  uint64_t wholePasses() const { return wholePasses_; }
  // Lays out and draws the tree into `target`.
  void Draw(RenderTexture& target);

  // The pictures of subtrees that a tween turns or scales (see Composites.h).
  const Composites& composites() const { return *composites_; }

  // Place of the root rectangle (called by its RectTransform).
  void PlaceRoot(RectTransform& rect);

  // Order among canvases for drawing and hits: overlays above camera canvases, then by camera
  // depth and sorting order.
  double OrderKey() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Register();
  void Unregister();
  void AddDrawer();
  void RemoveDrawer();
  // Re-registers the drawer when the sorting order or the render mode changed since.
  void RefreshDrawer();
  int drawerId_ = -1;
  std::unique_ptr<Composites> composites_;
  bool rootCached_ = true;
  int64_t laidOutForProbe_ = -1;  // the frame whose walk laid the canvas out
  // What the last whole pass saw, and the objects whose fitters or groups it ran.
  bool laidOut_ = false;
  uint64_t structureSeen_ = 0, rectsSeen_ = 0, wholePasses_ = 0;
  Vector2 sizeSeen_;
  std::vector<GameObject*> drivers_;
  bool registeredAsCamera_ = false;
  int registeredOrder_ = 0;
  // The scale last worked out and what it came from: asked for many times a frame.
  struct ScaleSeen {
    Vector2 screen, reference;
    float match = -1, scale = 1;
  };
  mutable ScaleSeen scaleSeen_;
  friend class EventSystem;
};

// Lays out every enabled canvas now (after code moved things, before measuring them).
void ForceUpdateCanvases(const Engine& engine);

}  // namespace cb
