// PNG files through the program's codec (RenderParts): the checks every codec shares, and the
// reading of a file.
#include "engine/render/Png.h"

#include <optional>

#include "engine/core/Files.h"
#include "engine/render/RenderParts.h"

namespace cb {

namespace {

PngDecodeResult Fail(std::string why) { return {nullptr, std::move(why)}; }

}  // namespace

PngDecodeResult DecodePng(const uint8_t* data, size_t size, std::string name, int maxSide) {
  if (maxSide <= 0 || maxSide > kMaxPngSide) maxSide = kMaxPngSide;
  if (!data || size < 8) return Fail("not a PNG file (too short)");
  const PngCodec* codec = UsedRenderParts().png;
  if (!codec) return Fail("this program reads no PNG files");
  return codec->Decode(data, size, std::move(name), maxSide);
}

PngDecodeResult DecodePng(const std::vector<uint8_t>& data, std::string name, int maxSide) {
  return DecodePng(data.data(), data.size(), std::move(name), maxSide);
}

PngDecodeResult LoadPng(const std::string& path) {
  // A plain file within the read limit only: a FIFO or a device in a picture's place is no picture.
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
  if (!bytes) return Fail("cannot open " + path);
  std::vector<uint8_t>& data = *bytes;
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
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
    for (int x = 0; x < texture.width(); ++x) all &= row[x].a;
    if (all != 255) return false;
  }
  return true;
}

}  // namespace cb
