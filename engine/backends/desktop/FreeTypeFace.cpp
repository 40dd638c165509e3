// Glyphs through FreeType: one library and one face per font, so two fonts (or two engines) never
// share FreeType's state.
#include "engine/backends/desktop/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace cb {

// Loads a font file and turns code points into pixel metrics and coverage bitmaps. The face holds
// one current size and one glyph slot, so both queries go through UseSize first and copy their
// results out, and calls on one object must not overlap.
struct FreeTypeFace::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Handles() {
    // The face goes first, because FT_Done_FreeType also destroys the library's remaining faces.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Defined here because the unique_ptr needs the complete Handles to delete it.
FreeTypeFace::~FreeTypeFace() = default;

std::unique_ptr<FontFace> FreeTypeFace::Load(const std::string& path, std::string* error) {
  std::unique_ptr<FreeTypeFace> font(new FreeTypeFace());
  font->handles_ = std::make_unique<Handles>();
  if (FT_Init_FreeType(&font->handles_->library) != 0) {
    if (error) *error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(font->handles_->library, path.c_str(), 0, &font->handles_->face) != 0) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  return font;
}

void FreeTypeFace::UseSize(int pixelSize) {
  if (pixelSize != currentSize_) {
    FT_Set_Pixel_Sizes(handles_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
  }
}

FontFace::Metrics FreeTypeFace::MetricsAt(int pixelSize) {
  UseSize(pixelSize);
  // FreeType counts in 64ths of a pixel: 1216 becomes 19.0.
  const FT_Size_Metrics& size = handles_->face->size->metrics;
  return {size.ascender / 64.0f, size.descender / 64.0f, size.height / 64.0f};
}

FontFace::Glyph FreeTypeFace::Rasterise(uint32_t codepoint, int pixelSize) {
  Glyph g;
  UseSize(pixelSize);
  FT_Face face = handles_->face;
  // A code point the font lacks gives index 0, its missing-glyph shape.
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = face->glyph->advance.x / 64.0f;
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Rows lie `pitch` bytes apart in the source but are packed by width here. With width 5 and
    // pitch 8, row 2, column 1 moves from byte 17 to 11.
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c) g.coverage[static_cast<size_t>(r) * g.width + c] = bm.buffer[r * bm.pitch + c];
  }
  return g;
}

}  // namespace cb
