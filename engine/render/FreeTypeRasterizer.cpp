// Glyphs through FreeType, hinted (its default load), at the pixel size as the em square.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/GlyphRasterizer.h"

namespace cb {

namespace {

// Holds one library and one face for its whole life. The face has a single current size and a
// single glyph slot, which the next load overwrites, so results are copied out before returning.
// Open must have succeeded before Metrics or Rasterize is called.
class FreeTypeRasterizer final : public GlyphRasterizer {
 public:
  // The face goes first, because closing the library also frees the faces it still owns. Either
  // may be null after a failed Open.
  ~FreeTypeRasterizer() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  bool Open(const std::string& path, std::string* error) {
    if (FT_Init_FreeType(&library_) != 0) {
      if (error) *error = "cannot start FreeType";
      return false;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      if (error) *error = "cannot read font " + path;
      return false;
    }
    return true;
  }

  LineMetrics Metrics(int px) override {
    UseSize(px);
    // FreeType gives these in 64ths of a pixel: 1216 becomes 19.
    return {face_->size->metrics.ascender / 64.0f, face_->size->metrics.descender / 64.0f,
            face_->size->metrics.height / 64.0f};
  }

  GlyphBitmap Rasterize(uint32_t codepoint, int px) override {
    GlyphBitmap g;
    UseSize(px);
    // Index 0, for a character the font lacks, loads the font's missing-glyph shape.
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return g;
    const FT_Bitmap& bm = face_->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face_->glyph->bitmap_left;
    g.top = face_->glyph->bitmap_top;
    g.advance = face_->glyph->advance.x / 64.0f;
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Rows in FreeType's buffer are pitch bytes apart, which can exceed the width; coverage is
    // packed without padding.
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c) g.coverage[static_cast<size_t>(r) * g.width + c] = bm.buffer[r * bm.pitch + c];
    return g;
  }

 private:
  void UseSize(int px) {
    if (px != currentSize_) {
      FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
      currentSize_ = px;
    }
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int currentSize_ = 0;
};

}  // namespace

std::unique_ptr<GlyphRasterizer> OpenGlyphRasterizer(const std::string& path, std::string* error) {
  auto rasterizer = std::make_unique<FreeTypeRasterizer>();
  if (!rasterizer->Open(path, error)) return nullptr;
  return rasterizer;
}

}  // namespace cb
