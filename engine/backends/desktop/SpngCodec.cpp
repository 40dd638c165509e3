// PNG decoding and encoding through libspng. Files are top-down and textures bottom-up, so
// rows are flipped on the way in and written bottom row last on the way out. Limits on size
// and chunk memory turn hostile files into error results.
#include "engine/backends/desktop/SpngCodec.h"

#include <spng.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cb {
namespace {

struct CtxDeleter {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

PngDecodeResult Fail(std::string why) { return {nullptr, std::move(why)}; }

// A decoding context over `data` whose header has been read and checked against `maxSide`;
// null with `error` set when the file cannot be decoded.
Ctx Open(const uint8_t* data, size_t size, int maxSide, bool verify, spng_ihdr& ihdr, std::string& error) {
  const std::string tooLarge = "image too large (over " + std::to_string(maxSide) + " pixels a side)";
  Ctx ctx(spng_ctx_new(verify ? 0 : SPNG_CTX_IGNORE_ADLER32));
  if (!ctx) {
    error = "out of memory";
    return nullptr;
  }
  if (verify)
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  else
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
  spng_set_image_limits(ctx.get(), maxSide, maxSide);
  spng_set_chunk_limits(ctx.get(), 16u << 20, 64u << 20);
  if (int e = spng_set_png_buffer(ctx.get(), data, size)) {
    error = spng_strerror(e);
    return nullptr;
  }
  ihdr = {};
  if (int e = spng_get_ihdr(ctx.get(), &ihdr)) {
    if (e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT) error = tooLarge;
    else error = spng_strerror(e);
    return nullptr;
  }
  if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > static_cast<uint32_t>(maxSide) ||
      ihdr.height > static_cast<uint32_t>(maxSide)) {
    error = tooLarge;
    return nullptr;
  }
  size_t bytes = 0;
  if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes)) {
    error = spng_strerror(e);
    return nullptr;
  }
  if (bytes != static_cast<size_t>(ihdr.width) * ihdr.height * 4) {
    error = "unexpected decoded size";
    return nullptr;
  }
  return ctx;
}

}  // namespace

const PngCodec& SpngCodec::Instance() {
  static const SpngCodec codec;
  return codec;
}

PngDecodeResult SpngCodec::Decode(const uint8_t* data, size_t size, std::string name, int maxSide) const {
  spng_ihdr ihdr{};
  std::string error;
  Ctx ctx = Open(data, size, maxSide, checksums_ == Checksums::Verify, ihdr, error);
  if (!ctx) return Fail(error);
  const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
  const size_t bytes = static_cast<size_t>(w) * h * 4;

  auto texture = std::make_shared<Texture>(w, h, std::move(name));
  if (int e = spng_decode_image(ctx.get(), texture->pixels(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
    return Fail(spng_strerror(e));

  // Rows arrive top first; row 0 of a texture is the bottom.
  std::vector<Color32> tmp(static_cast<size_t>(w));
  for (int y = 0; y < h / 2; ++y) {
    Color32* a = texture->row(y);
    Color32* b = texture->row(h - 1 - y);
    std::memcpy(tmp.data(), a, w * sizeof(Color32));
    std::memcpy(a, b, w * sizeof(Color32));
    std::memcpy(b, tmp.data(), w * sizeof(Color32));
  }
  return {std::move(texture), {}};
}

PngDecodeResult SpngCodec::DecodeShrunk(const uint8_t* data, size_t size, std::string name, int maxSide,
                                        int factor) const {
  spng_ihdr ihdr{};
  std::string error;
  Ctx ctx = Open(data, size, maxSide, checksums_ == Checksums::Verify, ihdr, error);
  if (!ctx) return Fail(error);
  const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
  // An interlaced file's rows come in passes, and a picture smaller than the box is not shrunk:
  // those are read whole.
  if (ihdr.interlace_method != SPNG_INTERLACE_NONE || factor <= 1 || w < factor || h < factor)
    return PngCodec::DecodeShrunk(data, size, std::move(name), maxSide, factor);
  if (int e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
    return Fail(spng_strerror(e));
  // BoxShrunk's boxes, row by row as the file's rows arrive (top first): texture row y of the
  // result sums texture rows y·factor … y·factor + factor − 1; the rows above the last whole box,
  // the file's first ones, are left out.
  const int sw = w / factor, sh = h / factor, skipped = h - sh * factor;
  auto out = std::make_shared<Texture>(sw, sh, std::move(name));
  const uint32_t area = static_cast<uint32_t>(factor * factor);
  std::vector<Color32> row(static_cast<size_t>(w));
  std::vector<uint32_t> sums(static_cast<size_t>(sw) * 4);
  for (int fileRow = 0; fileRow < h; ++fileRow) {
    const int e = spng_decode_row(ctx.get(), row.data(), row.size() * sizeof(Color32));
    if (e != 0 && !(e == SPNG_EOI && fileRow == h - 1)) return Fail(spng_strerror(e));
    if (fileRow < skipped) continue;
    const int inBox = (fileRow - skipped) % factor;
    if (inBox == 0) std::fill(sums.begin(), sums.end(), 0u);
    for (int x = 0; x < sw; ++x) {
      uint32_t* s = sums.data() + 4 * x;
      for (int dx = 0; dx < factor; ++dx) {
        const Color32 c = row[static_cast<size_t>(x * factor + dx)];
        s[0] += c.r * c.a;
        s[1] += c.g * c.a;
        s[2] += c.b * c.a;
        s[3] += c.a;
      }
    }
    if (inBox != factor - 1) continue;
    Color32* dst = out->row(sh - 1 - (fileRow - skipped) / factor);
    for (int x = 0; x < sw; ++x) {
      const uint32_t* s = sums.data() + 4 * x;
      dst[x] = s[3] ? Color32{static_cast<uint8_t>(s[0] / s[3]), static_cast<uint8_t>(s[1] / s[3]),
                              static_cast<uint8_t>(s[2] / s[3]), static_cast<uint8_t>(s[3] / area)}
                    : Color32{0, 0, 0, 0};
    }
  }
  return {std::move(out), {}};
}

std::optional<std::string> SpngCodec::ReadText(const uint8_t* data, size_t size, const std::string& keyword) const {
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) return std::nullopt;
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  spng_set_chunk_limits(ctx.get(), 16u << 20, 64u << 20);
  if (spng_set_png_buffer(ctx.get(), data, size)) return std::nullopt;
  // Only the chunks before the pixels are read: no pixel is decoded.
  uint32_t count = 0;
  if (spng_get_text(ctx.get(), nullptr, &count) || count == 0) return std::nullopt;
  std::vector<spng_text> chunks(count);
  if (spng_get_text(ctx.get(), chunks.data(), &count)) return std::nullopt;
  for (const spng_text& chunk : chunks)
    if (chunk.type == SPNG_TEXT && keyword == chunk.keyword) return std::string(chunk.text, chunk.length);
  return std::nullopt;
}

std::vector<uint8_t> SpngCodec::Encode(const Texture& texture, PngSpeed speed, PngChannels channels,
                                       const std::vector<PngText>& text) const {
  Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return {};
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // The library may point into these until the file is encoded.
  std::vector<spng_text> chunks(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const PngText& t = text[i];
    if (t.keyword.empty() || t.keyword.size() >= sizeof chunks[i].keyword) return {};
    std::memcpy(chunks[i].keyword, t.keyword.c_str(), t.keyword.size() + 1);
    chunks[i].type = SPNG_TEXT;
    chunks[i].length = t.text.size();
    chunks[i].text = const_cast<char*>(t.text.c_str());
  }
  if (!chunks.empty() && spng_set_text(ctx.get(), chunks.data(), static_cast<uint32_t>(chunks.size()))) return {};
  if (speed == PngSpeed::Fast) {
    // No filter and zlib's fastest level. A coloured page is long runs of one pixel, which the
    // level's matcher finds at a distance of one pixel as they are; filtering first only costs
    // time. On real pages (flat paint, glitter) this is about twice as fast as the "up" filter
    // with run-length matches, and the files are half the size or less.
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_STRATEGY, Z_DEFAULT_STRATEGY);
  }
  // A fully opaque picture (every finished page) is written without its alpha channel: a quarter
  // less data to filter and compress, and the same pixels when read back.
  const int w = texture.width(), h = texture.height();
  const bool opaque = EncodesWithoutAlpha(texture, speed, channels);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(w);
  ihdr.height = static_cast<uint32_t>(h);
  ihdr.bit_depth = 8;
  ihdr.color_type = opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (spng_set_ihdr(ctx.get(), &ihdr)) return {};
  if (spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE))
    return {};
  std::vector<uint8_t> rgb(opaque ? static_cast<size_t>(w) * 3 : 0);
  for (int y = h - 1; y >= 0; --y) {
    const Color32* row = texture.row(y);
    int e;
    if (opaque) {
      uint8_t* o = rgb.data();
      for (int x = 0; x < w; ++x, o += 3) {
        o[0] = row[x].r;
        o[1] = row[x].g;
        o[2] = row[x].b;
      }
      e = spng_encode_row(ctx.get(), rgb.data(), rgb.size());
    } else {
      e = spng_encode_row(ctx.get(), row, static_cast<size_t>(w) * 4);
    }
    if (e == SPNG_EOI) break;
    if (e) return {};
  }
  size_t len = 0;
  int error = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &len, &error);
  if (!buffer || error) {
    std::free(buffer);
    return {};
  }
  std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + len);
  std::free(buffer);
  return out;
}

}  // namespace cb
