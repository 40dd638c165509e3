// The cross-promotion list's text format: entries "id|package id", each followed by ';'. A
// downloaded list is taken only when it has this form, so a server answering with an error
// page, a binary file or garbage leaves the app on a list it can use.
#pragma once

#include <string_view>

struct CrossPromoList {
  // True when every byte is printable (blanks and line breaks allowed between entries), there is
  // at least one entry, and every entry that is not blank is a decimal id, '|' and a package id
  // of letters, digits, '.' and '_'.
  static bool IsWellFormed(std::string_view text);
};
