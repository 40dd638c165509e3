#include "app/promo/CrossPromoList.h"

#include "app/promo/PromoList.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsBlankOnly(std::string_view s) {
  for (char c : s)
    if (!IsBlank(c)) return false;
  return true;
}

}  // namespace

bool CrossPromoList::IsWellFormed(std::string_view text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 || u > 0x7E) && !IsBlank(c)) return false;
  }
  int entries = 0;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(';', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!IsBlankOnly(piece)) {
      // Every entry is followed by ';', the last one too, and is exactly what the home scene
      // reads as one entry: two fields, each of the form it takes.
      if (end == std::string_view::npos || piece.find('|') != piece.rfind('|') || ReadPromoEntries(piece).size() != 1)
        return false;
      ++entries;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return entries > 0;
}
