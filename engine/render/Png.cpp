// PNG files through the program's codec (RenderParts): the checks every codec shares, and the
// reading of a file.
#include "engine/render/Png.h"

#include <algorithm>
#include <optional>

#include "engine/core/Files.h"
#include "engine/render/RenderParts.h"

namespace cb {

namespace {

// Gives callers one way into whichever PNG codec the program uses, and turns failures into a null
// texture with a reason. The decode calls meet in DecodeChecked, which settles the arguments so
// that a codec can rely on them; LoadPng gets there through the byte vector overload. The codec is
// looked up on each call, and having none is an ordinary failure.
PngDecodeResult Fail(std::string why) { return {nullptr, std::move(why)}; }

// The checks every codec shares, then the codec's whole or shrunk decode (`factor` above 1).
PngDecodeResult DecodeChecked(const uint8_t* data, size_t size, std::string name, int maxSide, int factor) {
  // A zero, negative or too large limit becomes 8192, so the codec gets a value within
  // 1..kMaxPngSide.
  if (maxSide <= 0 || maxSide > kMaxPngSide) maxSide = kMaxPngSide;
  if (!data || size < 8) return Fail("not a PNG file (too short)");
  const PngCodec* codec = UsedRenderParts().png;
  if (!codec) return Fail("this program reads no PNG files");
  // A factor of 1 or less means a whole decode.
  if (factor > 1) return codec->DecodeShrunk(data, size, std::move(name), maxSide, factor);
  return codec->Decode(data, size, std::move(name), maxSide);
}

}  // namespace

PngDecodeResult DecodePng(const uint8_t* data, size_t size, std::string name, int maxSide) {
  return DecodeChecked(data, size, std::move(name), maxSide, 1);
}

PngDecodeResult DecodePng(const std::vector<uint8_t>& data, std::string name, int maxSide) {
  return DecodePng(data.data(), data.size(), std::move(name), maxSide);
}

PngDecodeResult PngCodec::DecodeShrunk(const uint8_t* data, size_t size, std::string name, int maxSide, int factor) const {
  PngDecodeResult whole = Decode(data, size, std::move(name), maxSide);
  if (whole) whole.texture = BoxShrunk(whole.texture, factor);
  return whole;
}

PngDecodeResult DecodePngShrunk(const std::vector<uint8_t>& data, std::string name, int maxSide, int factor) {
  return DecodeChecked(data.data(), data.size(), std::move(name), maxSide, factor);
}

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  // Widened before the shift: a byte of 128 or more shifted by 24 would overflow a signed int.
  // Bytes 0, 0, 4, 0 give 1024.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

bool PngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of type, then 4 each
  // for width and height.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
      !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
    return false;
  const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
  // Compared unsigned, before the casts, so that a huge value cannot turn negative and pass. On
  // failure width and height stay untouched.
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxPngSide) || h > static_cast<uint32_t>(kMaxPngSide)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

PngDecodeResult LoadPng(const std::string& path) {
  // A plain file within the read limit only: a FIFO or a device in a picture's place is no picture.
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
  if (!bytes) return Fail("cannot open " + path);
  std::vector<uint8_t>& data = *bytes;
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  // The folder is cut first, so a dot in its name does no harm: art.v2/cat.big.png becomes
  // cat.big.png, then cat.big.
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  PngDecodeResult r = DecodePng(data, name);
  if (!r) r.error = path + ": " + r.error;
  return r;
}

std::optional<std::string> ReadPngText(const std::vector<uint8_t>& png, const std::string& keyword) {
  const PngCodec* codec = UsedRenderParts().png;
  if (!codec || png.size() < 8) return std::nullopt;
  return codec->ReadText(png.data(), png.size(), keyword);
}

std::vector<uint8_t> EncodePng(const Texture& texture, PngSpeed speed, PngChannels channels,
                               const std::vector<PngText>& text) {
  const PngCodec* codec = UsedRenderParts().png;
  return codec ? codec->Encode(texture, speed, channels, text) : std::vector<uint8_t>{};
}

bool EncodesWithoutAlpha(const Texture& texture, PngSpeed speed, PngChannels channels) {
  if (speed != PngSpeed::Fast || channels != PngChannels::Auto) return false;
  for (int y = 0; y < texture.height(); ++y) {
    const Color32* row = texture.row(y);
    uint32_t all = 255;
    // A bit cleared by one alpha stays cleared (255 & 254 is 254), so one test at the row's end is
    // enough.
    for (int x = 0; x < texture.width(); ++x) all &= row[x].a;
    if (all != 255) return false;
  }
  return true;
}

}  // namespace cb
