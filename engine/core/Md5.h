// MD5 of a string's ASCII bytes as 32 upper-case hex digits. Characters outside ASCII become
// '?' before hashing (one per UTF-16 unit, as the cache names always have been). Empty when the
// program has no MD5 digest (CoreParts).
#pragma once

#include <string>
#include <string_view>

namespace cb {

std::string Md5Hex(std::string_view text);

}  // namespace cb
