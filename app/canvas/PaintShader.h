// The canvas's paint shader: it draws every brush dab, fill pass, pattern dab and sticker,
// confined to the region mask.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"

// Parameters: "_MaskTex", "_OutlineTex", "_Color", "_Size", "_Offset", "_PaintMode" (0 a dab,
// 1 the full-target fill), "_PlayMode" (0 glitter, 1 plain colour, 2 sticker, 3 eraser,
// 4 pattern), "_Rotation" (varies the glitter), "_PatterneTex", "_StickerTex".
//
// The eraser's dab lays "_OutlineTex", the clean page, back where it lands: paper where the page
// was blank and the drawing's own lines where it had them, so rubbing out never takes a line away.
class PaintShader final : public cb::Shader {
 public:
  void Bind(const cb::Material& material, const cb::DrawContext& context) override;
  void ShadeSpan(const cb::Span& span) override;

  static constexpr float kErasePlayMode = 3;

  // The glitter of a colour depends on nothing but the colour, its "_Rotation" and the page
  // pixel: it is worked out once, when the colour is chosen (or at the first draw that needs
  // it), as a tile that repeats over a page of any size, and every glitter fill or dab then
  // copies it through the mask.
  void PrepareGlitter(cb::Color32 color, float rotation);
  static constexpr int kGlitterTile = 512;
  // The prepared glitter of page pixel (x, y) as a fill lays it: alpha 255, or less for a pixel
  // that twinkles on the display (see DisplayShader); for tests.
  cb::Color32 GlitterAt(int x, int y) const;

 private:
  cb::TexturePtr mask_, pattern_, sticker_, outline_;
  bool maskIsWhite_ = false;  // the blank page's mask lets everything through
  // The mask under a span, one byte a pixel (128 and over: in the region).
  const uint8_t* MaskRun(const cb::Span& span, uint8_t* scratch) const;
  cb::Color32 color_{};
  int paintMode_ = 0, playMode_ = 1;
  int targetWidth_ = 1, targetHeight_ = 1;
  // A brush dab's span written straight into the target (see cb::Span::target).
  void ShadeDabInPlace(const cb::Span& s, bool glitter);
  // The pixels of span s its dab's spot may reach, [first, last); false when none. With them,
  // where known, 4·x² of each of the span's pixels (x from the dab's centre, in its uv).
  bool ChordOf(const cb::Span& s, int& first, int& last, const float*& columns);
  // The dab last drawn: its rows' chords and its columns' 4·x², worked out at its first span.
  struct DabChords {
    static constexpr int kRows = 256;
    int firstRow = 0, endRow = 0;
    float v0 = 0, top = 0, dv = 0, u = 0, du = 0;
    int count = 0;
    float v[kRows];
    int first[kRows], last[kRows];
    float xx4[cb::kMaxSpanLength];
    bool hit[kRows];
  } chords_;
  static void BuildGlitterTile(cb::Color32 base, float rotation, std::vector<uint32_t>& tile);
  // The prepared glitter of page pixels [x, x + count) of row y.
  void GlitterRun(int x, int y, int count, uint32_t* out) const;
  // The prepared tile: colour words (red in the low byte, alpha 0), and where it starts.
  struct GlitterPage {
    cb::Color32 color{};
    float rotation = -1;
    int offsetX = 0, offsetY = 0;
    std::vector<uint32_t> rgb;
  } glitter_;
};
