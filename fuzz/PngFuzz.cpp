// PNG bytes from outside (a stored artwork, a downloaded picture) into the decoder. Checksums are
// not verified here: a mutated input would almost always fail its chunk CRC and never get past
// the first chunk to the decoding itself.
#include <cstddef>
#include <cstdint>

#include "engine/backends/desktop/DesktopParts.h"
#include "engine/backends/desktop/SpngCodec.h"
#include "engine/render/Png.h"
#include "engine/render/RenderParts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const cb::SpngCodec unchecked(cb::SpngCodec::Checksums::Skip);
  cb::UseDesktopParts();
  cb::RenderParts parts = cb::UsedRenderParts();
  parts.png = &unchecked;
  cb::UseRenderParts(parts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cb::PngDecodeResult decoded = cb::DecodePng(data, size, "fuzz");
  if (decoded) {
    // A picture that decodes must be one the engine can use.
    if (decoded.texture->width() <= 0 || decoded.texture->height() <= 0) __builtin_trap();
    (void)decoded.texture->GetPixel(decoded.texture->width() - 1, decoded.texture->height() - 1);
  }
  return 0;
}
