// A downloaded cross-promotion list into the check of its format.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/promo/CrossPromoList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (CrossPromoList::IsWellFormed(text)) {
    // What passes holds only printable text and at least one "id|package;" entry.
    if (text.find('|') == std::string_view::npos || text.find(';') == std::string_view::npos) __builtin_trap();
    for (char c : text)
      if (c == '\0') __builtin_trap();
  }
  return 0;
}
