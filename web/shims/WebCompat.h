// Pieces of the C++20 library that the browser toolchain's libc++ (clang 14) lacks, included in
// front of every source of the web build: std::bit_cast and the floating-point from_chars.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace web_compat {
// from_chars takes no leading space, no '+' and no hexadecimal prefix, which strtod would.
template <class T, class Convert>
from_chars_result FloatFromChars(const char* first, const char* last, T& value, Convert convert) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  bool refused = digits == last || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r') ||
                 (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
  if (refused) return {first, errc::invalid_argument};
  const string text(first, last);  // strtod wants the end marked
  char* end = nullptr;
  errno = 0;
  T parsed = convert(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}
}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return web_compat::FloatFromChars(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return web_compat::FloatFromChars(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}

}  // namespace std
