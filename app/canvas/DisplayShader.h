// The canvas's display shader: shows the paint target with the outline's lines kept over it (and
// renders the finished picture the same way).
#pragma once

#include "app/canvas/DrawnPage.h"
#include "engine/render/Material.h"
#include "engine/render/RowSampler.h"

// Parameters: "_MainTex" (the paint target) and "_MaskTex" (the outline target). Each channel is
// the darker of the paint's and the outline's, so the lines stay dark and their soft edges shade
// the paint instead of leaving a light seam. Unlike a product it gives the same picture when
// applied again, so a stored page that is reopened and stored again keeps its pixels.
//
// "_Shimmer" (the display's only: the finished picture stays a still image): when above 0, its
// fraction is the phase of the glitter's twinkle. Paint pixels whose alpha is below 255 are
// glitter that caught the light, the alpha telling their twinkle group; each group brightens
// and fades in its turn, in 24 steps a cycle. The steps are taken band by band: the page's
// bands of kBandRows paint rows are dealt into kPhases runs from the bottom up, each a sixth of
// a step ahead of the one below, so a step redraws a sixth of the page a frame rather than all
// of it in one. The page as stretched on the screen is kept (DrawnPage), so a
// frame that only twinkles copies it instead of stretching it again; whoever changes the
// twinkle marks the parts that change on "_TwinkleTex" (a texture of the paint's size that is
// never read), not on the paint, which keeps what was sampled from it.
class DisplayShader final : public cb::Shader {
 public:
  // Off, every span is sampled afresh (tests compare the two).
  bool keepDrawnPage = true;
  void Bind(const cb::Material& material, const cb::DrawContext& context) override;
  void ShadeSpan(const cb::Span& span) override;
  // The brightening (0..256) of each twinkle group 1..8 (lift[1] … lift[8]) at a twinkle step
  // (1 + k/24; 0: none).
  static void Lifts(float step, int lift[9]);
  static constexpr int kSteps = 24, kBandRows = 64, kPhases = 6;
  // The phase of a paint row on a page `height` rows high.
  static int Phase(int paintRow, int height) {
    const int bands = (height + kBandRows - 1) / kBandRows;
    return bands > 0 ? paintRow / kBandRows * kPhases / bands : 0;
  }
  // The step that the bands of `phase` show at a "_Shimmer".
  static float PhaseStep(float shimmer, int phase);

 private:
  cb::TexturePtr main_, mask_;
  cb::RowSampler combinedRows_;
  float shimmer_ = 0;
  // Brightening (0..256) of each twinkle group 1..8 in the bands of each phase.
  int twinkle_[kPhases][9] = {};
  // Those of the band under the span.
  const int* LiftsAt(const cb::Span& s) const;
  DrawnPage drawn_;
  bool intoPaint_ = false;  // drawing into the paint itself (the stored page)
  // The stretched page's span (combined colour, and the marks in its alpha) into `into`.
  void SampleStretched(const cb::Span& s, cb::Color32* into);
  // out = `colour` (the byte-wise minimum with `other` when given) made opaque, and lit where
  // the alpha of `marks` says glitter caught the light: one pass over the span.
  void Light(const cb::Color32* colour, const cb::Color32* other, const cb::Color32* marks, cb::Color32* out, int n,
             const int* lift) const;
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
