// The canvas's paint shader: it draws every brush dab, fill pass, pattern dab and sticker,
// confined to the region mask.
#pragma once

#include "engine/render/Material.h"

// Parameters: "_MaskTex", "_OutlineTex", "_Color", "_Size", "_Offset", "_PaintMode" (0 a dab,
// 1 the full-target fill), "_PlayMode" (0 glitter, 1 plain colour, 2 sticker, 4 pattern),
// "_Rotation" (varies the glitter), "_PatterneTex", "_StickerTex".
class PaintShader final : public cb::Shader {
 public:
  void Bind(const cb::Material& material, const cb::DrawContext& context) override;
  void ShadeSpan(const cb::Span& span) override;

 private:
  cb::TexturePtr mask_, pattern_, sticker_;
  bool maskIsWhite_ = false;  // the blank page's mask lets everything through
  cb::Color32 color_{};
  int paintMode_ = 0, playMode_ = 1;
  int targetWidth_ = 1, targetHeight_ = 1;
  uint32_t glitterSeed_ = 0;
  float glitterCos_ = 1, glitterSin_ = 0;
};
