// The desktop's font rasteriser: one FreeType face per font.
#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFace.h"

namespace cb {

class FreeTypeFace final : public FontFace {
 public:
  // Null (and why in `error`) when the file cannot be read as a font.
  static std::unique_ptr<FontFace> Load(const std::string& path, std::string* error);
  ~FreeTypeFace() override;

  Metrics MetricsAt(int pixelSize) override;
  Glyph Rasterise(uint32_t codepoint, int pixelSize) override;

 private:
  FreeTypeFace() = default;
  void UseSize(int pixelSize);

  struct Handles;
  std::unique_ptr<Handles> handles_;
  int currentSize_ = 0;
};

}  // namespace cb
