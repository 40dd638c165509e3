// The canvas's display shader: shows the paint target with the outline's lines kept over it (and
// renders the finished picture the same way).
#pragma once

#include "engine/render/Material.h"

// Parameters: "_MainTex" (the paint target) and "_MaskTex" (the outline target). Each channel is
// the darker of the paint's and the outline's, so the lines stay dark and their soft edges shade
// the paint instead of leaving a light seam. Unlike a product it gives the same picture when
// applied again, so a stored page that is reopened and stored again keeps its pixels.
class DisplayShader final : public cb::Shader {
 public:
  void Bind(const cb::Material& material, const cb::DrawContext& context) override;
  void ShadeSpan(const cb::Span& span) override;

 private:
  cb::TexturePtr main_, mask_;
};
