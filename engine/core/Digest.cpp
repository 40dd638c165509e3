// The digests' hex form; the digest itself is the program's (CoreParts::sha256).
#include "engine/core/Digest.h"

#include "engine/core/CoreParts.h"

namespace cb {

std::string Sha256Hex(std::string_view bytes) {
  const auto sha256 = UsedCoreParts().sha256;
  uint8_t digest[32];
  if (!sha256 || !sha256(bytes, digest)) return "";
  return HexDigits(digest, sizeof digest);
}

std::string HexDigits(const uint8_t* bytes, size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace cb
