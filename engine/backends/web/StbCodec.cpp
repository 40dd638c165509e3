// The browser build's PNG codec: stb_image and stb_image_write (libstb-dev) in place of the
// desktop's libspng: the same pixels in and out, rows flipped between the
// file's top-down order and the texture's bottom-up one, hostile files refused by their header's
// size before anything is decoded.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

#include "engine/backends/web/StbCodec.h"

namespace cb {
namespace {

PngDecodeResult Fail(std::string why) { return {nullptr, std::move(why)}; }

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

const PngCodec& StbCodec::Instance() {
  static const StbCodec codec;
  return codec;
}

PngDecodeResult StbCodec::Decode(const uint8_t* data, size_t size, std::string name, int maxSide) const {
  const std::string tooLarge = "image too large (over " + std::to_string(maxSide) + " pixels a side)";
  if (!data || size < 8) return Fail("not a PNG file (too short)");
  if (std::memcmp(data, kSignature, 8) != 0) return Fail("not a PNG file");
  if (size > static_cast<size_t>(INT32_MAX)) return Fail(tooLarge);
  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return Fail(stbi_failure_reason());
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return Fail(tooLarge);
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return Fail(stbi_failure_reason());
  auto texture = std::make_shared<Texture>(w, h, std::move(name));
  // Rows arrive top first; row 0 of a texture is the bottom.
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(texture->row(h - 1 - y), pixels + y * rowBytes, rowBytes);
  stbi_image_free(pixels);
  return {std::move(texture), {}};
}

std::vector<uint8_t> StbCodec::Encode(const Texture& texture, PngSpeed speed, PngChannels channels) const {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return {};
  // As on the desktop: fast is no filter and the quickest compression, and a fully opaque
  // picture goes without its alpha channel.
  stbi_write_force_png_filter = speed == PngSpeed::Fast ? 0 : -1;
  stbi_write_png_compression_level = speed == PngSpeed::Fast ? 1 : 8;
  const bool opaque = EncodesWithoutAlpha(texture, speed, channels);
  const int components = opaque ? 3 : 4;
  std::vector<uint8_t> topDown(static_cast<size_t>(w) * h * components);
  for (int y = 0; y < h; ++y) {
    const Color32* row = texture.row(h - 1 - y);
    uint8_t* o = topDown.data() + static_cast<size_t>(y) * w * components;
    if (!opaque) {
      std::memcpy(o, row, static_cast<size_t>(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x, o += 3) {
      o[0] = row[x].r;
      o[1] = row[x].g;
      o[2] = row[x].b;
    }
  }
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &out, w, h, components, topDown.data(), w * components)) return {};
  return out;
}

}  // namespace cb
