// Text: a font file at any pixel size (read by the program's font rasteriser, RenderParts), glyphs
// rasterised once and cached, and lines of UTF-8 text drawn into a target with a colour and an
// alignment inside a rectangle.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace cb {

class RenderTexture;

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Font {
 public:
  // Null (and the reason in `error`) when the file cannot be read as a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
  ~Font();

  // Width and height in pixels of the text at `pixelSize` (lines split at '\n').
  Vector2 Measure(std::string_view utf8, float pixelSize);
  // Draws the text inside `rect` (target pixels, y up), aligned, clipped to `clip` when given.
  void Draw(RenderTexture& target, std::string_view utf8, float pixelSize, Color color, Rect rect,
            TextAlign align, const Rect* clip = nullptr);

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace cb
