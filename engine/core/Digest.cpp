// The digests' hex form; the digest itself is the program's (CoreParts::makeSha256).
#include "engine/core/Digest.h"

#include "engine/core/CoreParts.h"

namespace cb {

// Gets a SHA-256 stream from the program's parts, feeds it the content and spells the finished 32
// bytes in hex; a missing maker gives null, which Sha256Hex turns into an empty string.
std::unique_ptr<Sha256Stream> NewSha256() {
  const auto make = UsedCoreParts().makeSha256;
  return make ? make() : nullptr;
}

std::string FinishHex(Sha256Stream& digest) {
  uint8_t bytes[32];
  return digest.Finish(bytes) ? HexDigits(bytes, sizeof bytes) : "";
}

std::string Sha256Hex(std::string_view bytes) {
  std::unique_ptr<Sha256Stream> digest = NewSha256();
  if (!digest) return "";
  digest->Add(bytes);
  return FinishHex(*digest);
}

std::string HexDigits(const uint8_t* bytes, size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    // High four bits first, so 0x3A becomes "3" then "A".
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace cb
