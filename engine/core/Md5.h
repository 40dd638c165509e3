// MD5 of a string's ASCII bytes as 32 upper-case hex digits. Characters outside ASCII become
// '?' before hashing (one per UTF-16 unit, as the cache names always have been).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

std::string Md5Hex(std::string_view text);

// The RFC 1321 digest of the bytes: OpenSSL's on the desktop, the browser build's own library
// in the browser; none when the library fails.
using Md5Bytes = std::array<uint8_t, 16>;
std::optional<Md5Bytes> Md5Digest(std::string_view bytes);

}  // namespace cb
