#include "app/promo/CrossPromoList.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsPackageChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// An id names a file, so it stays short: nine digits at most.
bool IsId(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsPackageId(std::string_view s) {
  if (s.empty() || s.size() > 255) return false;
  for (char c : s)
    if (!IsPackageChar(c)) return false;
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
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    std::string_view piece = Trimmed(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!piece.empty()) {
      // Every entry is followed by ';', the last one too.
      if (end == std::string_view::npos) return false;
      size_t bar = piece.find('|');
      if (bar == std::string_view::npos || !IsId(piece.substr(0, bar)) || !IsPackageId(piece.substr(bar + 1)))
        return false;
      ++entries;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return entries > 0;
}
