// MD5 names of cache files. The text is reduced to ASCII first, with '?' for every UTF-16 unit of
// a character beyond ASCII, so cache names stay what they have always been; the digest itself is
// the program's (CoreParts::md5).
#include "engine/core/Md5.h"

#include "engine/core/CoreParts.h"
#include "engine/core/Digest.h"

namespace cb {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t SequenceLength(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = at(i);
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(at(i + k))) return 0;
  return length;
}

std::string ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t length = SequenceLength(text, i);
    if (length == 0) {
      out += '?';
      ++i;
    } else {
      out += length == 4 ? "??" : "?";  // four bytes is a surrogate pair in UTF-16
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string Md5Hex(std::string_view text) {
  const auto md5 = UsedCoreParts().md5;
  uint8_t digest[16];
  if (!md5 || !md5(ToAscii(text), digest)) return "";
  return HexDigits(digest, sizeof digest);
}

}  // namespace cb
