// Orthographic cameras. A camera looks down -z at its transform's x, y; it sees a box of height
// 2·orthographicSize and width aspect × that, and draws into its target texture or the screen.
// It renders every frame while enabled, or once on demand with Render().
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace cb {

enum class CameraClear { None, SolidColor };

class Camera final : public Component {
 public:
  float orthographicSize = 5;  // half-height, world units
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0, 0, 0, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
  float depth = 0;                      // lower depths draw first

  // Render target; null draws to the screen.
  RenderTexturePtr targetTexture;

  // Width ÷ height. Taken from the target until set; ResetAspect() goes back to that.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; aspectSet_ = true; }
  void ResetAspect() { aspectSet_ = false; }

  // Target size in pixels (the screen's when there is no target texture).
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen (target) pixels, origin bottom-left, and world positions; z is the distance in front
  // of the camera for ScreenToWorldPoint and is kept as such by WorldToScreenPoint.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world rectangle the camera sees.
  Rect WorldRect() const;

  // Renders this camera once now (also when disabled).
  void Render();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float aspect_ = 1;
  bool aspectSet_ = false;
};

}  // namespace cb
