// A digest that tells whether two pieces of content are the same without keeping either (a
// picture redrawn under the same name): SHA-256 through OpenSSL.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cb {

// The digest of the pieces' bytes one after the other, as 64 upper-case hex digits; "" when the
// library fails.
std::string Sha256Hex(std::initializer_list<std::string_view> pieces);

// Bytes as upper-case hex digits, two a byte.
std::string HexDigits(const unsigned char* bytes, size_t size);

}  // namespace cb
