// The canvas's display shader: shows the paint target with the outline's lines kept over it (and
// renders the finished picture the same way).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/DrawnSizeCache.h"
#include "engine/render/RowSampler.h"

// Parameters: "_MainTex" (the paint target) and "_MaskTex" (the outline target). Each channel is
// the darker of the paint's and the outline's, so the lines stay dark and their soft edges shade
// the paint instead of leaving a light seam. Unlike a product it gives the same picture when
// applied again, so a stored page that is reopened and stored again keeps its pixels.
//
// "_Shimmer" (the display's only: the finished picture stays a still image): when above 0, its
// fraction is the phase of the glitter's twinkle. Paint pixels whose alpha is below 255 are
// glitter that caught the light, the alpha telling their twinkle group; each group brightens
// and fades in its turn.
class DisplayShader final : public cb::Shader {
 public:
  void Bind(const cb::Material& material, const cb::DrawContext& context) override;
  void ShadeSpan(const cb::Span& span) override;
  // The brightening (0..256) of each twinkle group 1..8 (lift[1] … lift[8]) at a "_Shimmer".
  static void Lifts(float shimmer, int lift[9]);

 private:
  cb::TexturePtr main_, mask_;
  cb::RowSampler combinedRows_;
  // A page shown smaller than the paint (a small screen) is kept at its drawn size: only what
  // the brush changed is sampled again.
  cb::DrawnSizeCache drawnPage_;
  float shimmer_ = 0;
  // Brightening (0..256) of each twinkle group 1..8 at this phase.
  int twinkle_[9] = {};
  // The paint's alpha under the span (its twinkle marks; `marks` when already sampled)
  // brightens the pixels in `out`.
  void Twinkle(const cb::Span& s, cb::Color32* out, const cb::Color32* marks = nullptr) const;
  // Whether every pixel of the outline is opaque (looked at again when the outline changes).
  bool OutlineOpaque() const;
  mutable uint64_t opaqueSerial_ = 0, opaqueVersion_ = 0;
  mutable bool outlineOpaque_ = false;
};

// The page as it is stored: the paint and the outline combined as the display combines them,
// without the glitter's twinkle, into `into` (the paint's size; the paint itself may be it).
// Touches nothing but its arguments, so it may run on another thread (the artwork writer's).
void MakeFinishedPicture(const cb::TexturePtr& paint, const cb::TexturePtr& outline, cb::RenderTexture& into);
// The same in a new texture.
cb::TexturePtr FinishedPicture(const cb::TexturePtr& paint, const cb::TexturePtr& outline);
