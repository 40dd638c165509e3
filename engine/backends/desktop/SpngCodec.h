// The desktop's PNG codec, libspng.
#pragma once

#include "engine/render/Png.h"

namespace cb {

class SpngCodec final : public PngCodec {
 public:
  // Whether chunk and stream checksums are verified. Skipping them is for the fuzzer only, which
  // would otherwise stop at every checksum and never reach the decoding behind it.
  enum class Checksums { Verify, Skip };
  explicit SpngCodec(Checksums checksums = Checksums::Verify) : checksums_(checksums) {}

  static const PngCodec& Instance();

  PngDecodeResult Decode(const uint8_t* data, size_t size, std::string name, int maxSide) const override;
  // Reads the rows one at a time into the boxes: the whole picture is never held.
  PngDecodeResult DecodeShrunk(const uint8_t* data, size_t size, std::string name, int maxSide,
                               int factor) const override;
  std::vector<uint8_t> Encode(const Texture& texture, PngSpeed speed, PngChannels channels,
                              const std::vector<PngText>& text) const override;
  std::optional<std::string> ReadText(const uint8_t* data, size_t size, const std::string& keyword) const override;

 private:
  Checksums checksums_;
};

}  // namespace cb
