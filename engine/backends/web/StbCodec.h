// The browser build's PNG codec, stb_image and stb_image_write.
#pragma once

#include "engine/render/Png.h"

namespace cb {

// Decodes PNG bytes into textures, encodes textures back and looks up text by keyword, through one
// shared object without fields.
class StbCodec final : public PngCodec {
 public:
  static const PngCodec& Instance();

  PngDecodeResult Decode(const uint8_t* data, size_t size, std::string name, int maxSide) const override;
  // An empty result means failure, such as a texture without pixels or an unusable keyword.
  std::vector<uint8_t> Encode(const Texture& texture, PngSpeed speed, PngChannels channels,
                              const std::vector<PngText>& text) const override;
  std::optional<std::string> ReadText(const uint8_t* data, size_t size, const std::string& keyword) const override;
};

}  // namespace cb
