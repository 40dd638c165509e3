// PNG files, through the program's codec (RenderParts; libspng on the desktop,
// engine/backends/desktop/SpngCodec.h). Decoding gives an error result for a truncated, corrupt or
// oversized (over 8192 pixels a side) file, never a crash. Encoding uses fast settings by default
// (no filter, zlib level 1), which is several times quicker than the library's defaults on a full
// page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace cb {

struct PngDecodeResult {
  TexturePtr texture;  // null on failure
  std::string error;   // why it failed
  explicit operator bool() const { return texture != nullptr; }
};

constexpr int kMaxPngSide = 8192;

// The file's rows are top-down; the texture's row 0 is the bottom, so rows are flipped here.
// `maxSide` refuses bigger pictures from their header, before any pixel is decoded.
PngDecodeResult DecodePng(const uint8_t* data, size_t size, std::string name = {}, int maxSide = kMaxPngSide);
PngDecodeResult DecodePng(const std::vector<uint8_t>& data, std::string name = {}, int maxSide = kMaxPngSide);
PngDecodeResult LoadPng(const std::string& path);
// The picture as BoxShrunk(DecodePng(…), factor) gives it, for a picture shown much smaller than
// it is: read a few rows at a time where the codec can, so the whole picture is never held.
PngDecodeResult DecodePngShrunk(const std::vector<uint8_t>& data, std::string name, int maxSide, int factor);
// The picture's size from its header (the signature, then the IHDR chunk); false for no PNG or
// one over kMaxPngSide a side.
bool PngSize(const std::vector<uint8_t>& bytes, int& width, int& height);

enum class PngSpeed { Fast, LibraryDefault };
// Auto drops the alpha channel of a fully opaque picture when encoding fast; Rgba always keeps
// it, for files whose format promises four channels (the stored artwork).
enum class PngChannels { Auto, Rgba };
// Whether a codec writes the picture without its alpha channel: fast, Auto, and every pixel
// opaque (every finished page), for a quarter less data and the same pixels read back.
bool EncodesWithoutAlpha(const Texture& texture, PngSpeed speed, PngChannels channels);
// A tEXt chunk: what a file says about itself beside its pixels. The keyword is 1 to 79
// printable Latin-1 characters; the text has no NUL.
struct PngText {
  std::string keyword;
  std::string text;
};
// Empty on failure. Text chunks go before the pixels, so they are read without decoding them.
std::vector<uint8_t> EncodePng(const Texture& texture, PngSpeed speed = PngSpeed::Fast,
                               PngChannels channels = PngChannels::Auto, const std::vector<PngText>& text = {});
// The text of the file's first tEXt chunk named `keyword` before its pixels; none when it has no
// such chunk or is no readable PNG.
std::optional<std::string> ReadPngText(const std::vector<uint8_t>& png, const std::string& keyword);

// What a program's PNG codec does for the functions above.
class PngCodec {
 public:
  virtual ~PngCodec() = default;
  // `data` has at least 8 bytes and `maxSide` is within 1..kMaxPngSide. The texture's row 0 is
  // the picture's bottom row, as in every texture.
  virtual PngDecodeResult Decode(const uint8_t* data, size_t size, std::string name, int maxSide) const = 0;
  // The same shrunk by a whole factor (above 1) as BoxShrunk shrinks it. The default decodes the
  // whole picture first.
  virtual PngDecodeResult DecodeShrunk(const uint8_t* data, size_t size, std::string name, int maxSide, int factor) const;
  // Empty when a text chunk cannot be written (a keyword the format cannot hold).
  virtual std::vector<uint8_t> Encode(const Texture& texture, PngSpeed speed, PngChannels channels,
                                      const std::vector<PngText>& text) const = 0;
  // `data` has at least 8 bytes.
  virtual std::optional<std::string> ReadText(const uint8_t* data, size_t size, const std::string& keyword) const = 0;
};

}  // namespace cb
