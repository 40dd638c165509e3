// The render layer's pieces that stand on an outside library, as this program makes them: its PNG
// codec and its font rasteriser (libspng and FreeType on the desktop:
// engine/backends/desktop/DesktopParts.h). Set once at start, like CoreParts, before any thread
// starts; DecodePng, EncodePng and Font::Load use them.
#pragma once

#include <memory>
#include <string>

namespace cb {

class FontFace;
class PngCodec;

struct RenderParts {
  const PngCodec* png = nullptr;
  // The faces of a font file; null (and why in `error`) when it cannot be read.
  std::unique_ptr<FontFace> (*loadFont)(const std::string& path, std::string* error) = nullptr;
};

void UseRenderParts(const RenderParts& parts);
// What UseRenderParts set (all null before it).
const RenderParts& UsedRenderParts();

}  // namespace cb
