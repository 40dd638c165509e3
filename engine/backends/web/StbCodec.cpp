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
#include <optional>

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

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The text chunks as stb_image_write leaves them out: tEXt chunks (keyword, NUL, text) with
// stb's own CRC, to go right after the header chunk.
bool TextChunks(const std::vector<PngText>& text, std::vector<uint8_t>& out) {
  for (const PngText& t : text) {
    if (t.keyword.empty() || t.keyword.size() > 79 || t.text.find('\0') != std::string::npos) return false;
    for (unsigned char c : t.keyword)
      if (c < 32 || (c > 126 && c < 161)) return false;
    std::vector<uint8_t> chunk = {'t', 'E', 'X', 't'};
    chunk.insert(chunk.end(), t.keyword.begin(), t.keyword.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), t.text.begin(), t.text.end());
    PutBigEndian(out, static_cast<uint32_t>(chunk.size() - 4));
    out.insert(out.end(), chunk.begin(), chunk.end());
    PutBigEndian(out, stbiw__crc32(chunk.data(), static_cast<int>(chunk.size())));
  }
  return true;
}

}  // namespace

std::optional<std::string> StbCodec::ReadText(const uint8_t* data, size_t size, const std::string& keyword) const {
  if (std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
  for (size_t at = 8; at + 12 <= size;) {
    const size_t length = BigEndian(data + at);
    if (length > size - at - 12) break;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = type + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "tEXt", 4) == 0) {
      const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(body, 0, length));
      if (nul && std::string(reinterpret_cast<const char*>(body), nul - body) == keyword)
        return std::string(reinterpret_cast<const char*>(nul + 1), body + length - (nul + 1));
    }
    at += length + 12;
  }
  return std::nullopt;
}

std::vector<uint8_t> StbCodec::Encode(const Texture& texture, PngSpeed speed, PngChannels channels,
                                      const std::vector<PngText>& text) const {
  std::vector<uint8_t> chunks;
  if (!TextChunks(text, chunks)) return {};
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
  // After the signature (8 bytes) and the header chunk (25).
  if (!chunks.empty() && out.size() > 33) out.insert(out.begin() + 33, chunks.begin(), chunks.end());
  return out;
}

}  // namespace cb
