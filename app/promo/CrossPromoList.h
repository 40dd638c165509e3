// The cross-promotion list's text format: entries "id|package id", each followed by ';'. A
// downloaded list is taken only when it has this form, so a server answering with an error
// page, a binary file or garbage leaves the app on a list it can use.
#pragma once

#include <string_view>

struct CrossPromoList {
  // True when every byte is printable (or a blank or line break), there is at least one entry,
  // and every piece between the ';' that is not blank is one entry as ReadPromoEntries takes it:
  // a short decimal id, '|' and a package id of letters, digits, '.' and '_'.
  static bool IsWellFormed(std::string_view text);
};
