// The browser build's font rasteriser: stb_truetype. The desktop program can run on it too
// (crayonbox_stbfont), so that the browser's pixels can be held to the desktop's exactly.
#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFace.h"

namespace cb {

// Null (and why in `error`) when the file cannot be read as a font.
std::unique_ptr<FontFace> LoadStbFontFace(const std::string& path, std::string* error);

}  // namespace cb
