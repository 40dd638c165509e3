// Checks of the names that carry the local time ("hhmmssddMMyy").
#pragma once

#include <string>

namespace cb::test {

// True when `text` is `before` + twelve digits + `after`.
inline bool HasTwelveDigitsBetween(const std::string& text, const std::string& before, const std::string& after) {
  if (text.size() != before.size() + 12 + after.size()) return false;
  if (text.compare(0, before.size(), before) != 0 || text.compare(before.size() + 12, after.size(), after) != 0) return false;
  for (size_t i = before.size(); i < before.size() + 12; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace cb::test
