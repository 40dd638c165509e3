// Digests of content through the program's own (CoreParts), as upper-case hex digits. SHA-256
// tells whether two pieces of content are the same without keeping either (a picture redrawn
// under the same name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cb {

// A SHA-256 digest fed its bytes a piece at a time, so that a big picture can be digested over
// several frames (the program's form: CoreParts::makeSha256).
class Sha256Stream {
 public:
  virtual ~Sha256Stream() = default;
  virtual void Add(std::string_view bytes) = 0;
  // The 32 bytes of the digest of everything added; false when it could not be made. Once.
  virtual bool Finish(uint8_t digest[32]) = 0;
};

// A new digest through the program's own; null when the program has no SHA-256.
std::unique_ptr<Sha256Stream> NewSha256();
// The digest's 64 hex digits; "" when it could not be made.
std::string FinishHex(Sha256Stream& digest);

// 64 hex digits; "" when the program has no SHA-256 digest.
std::string Sha256Hex(std::string_view bytes);

// Bytes as upper-case hex digits, two a byte.
std::string HexDigits(const uint8_t* bytes, size_t size);

}  // namespace cb
