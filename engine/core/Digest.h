// Digests of content through the program's own (CoreParts), as upper-case hex digits. SHA-256
// tells whether two pieces of content are the same without keeping either (a picture redrawn
// under the same name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cb {

// 64 hex digits; "" when the program has no SHA-256 digest.
std::string Sha256Hex(std::string_view bytes);

// Bytes as upper-case hex digits, two a byte.
std::string HexDigits(const uint8_t* bytes, size_t size);

}  // namespace cb
