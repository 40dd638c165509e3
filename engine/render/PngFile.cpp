// PNG files by path and from byte vectors, over the codec's DecodePng (libspng on the desktop,
// stb in the browser build).
#include <optional>

#include "engine/core/Files.h"
#include "engine/render/Png.h"

namespace cb {

PngDecodeResult DecodePng(const std::vector<uint8_t>& data, std::string name, int maxSide) {
  return DecodePng(data.data(), data.size(), std::move(name), maxSide);
}

PngDecodeResult LoadPng(const std::string& path) {
  // A plain file within the read limit only: a FIFO or a device in a picture's place is no picture.
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
  if (!bytes) return {nullptr, "cannot open " + path};
  PngDecodeResult r = DecodePng(*bytes, files::FileNameWithoutExtension(path));
  if (!r) r.error = path + ": " + r.error;
  return r;
}

bool EncodesWithoutAlpha(const Texture& texture, PngSpeed speed, PngChannels channels) {
  if (speed != PngSpeed::Fast || channels != PngChannels::Auto) return false;
  for (int y = 0; y < texture.height(); ++y) {
    const Color32* row = texture.row(y);
    uint32_t all = 255;
    for (int x = 0; x < texture.width(); ++x) all &= row[x].a;
    if (all != 255) return false;
  }
  return true;
}

}  // namespace cb
