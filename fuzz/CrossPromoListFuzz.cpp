// A downloaded cross-promotion list into the check of its format and the reader of its entries.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/promo/CrossPromoList.h"
#include "app/promo/PromoList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<PromoEntry> entries = ReadPromoEntries(text);
  if (entries.size() > MaxPromoEntries) __builtin_trap();
  for (const PromoEntry& entry : entries)
    if (entry.id.empty() || entry.packageId.empty() || entry.id.find_first_not_of("0123456789") != std::string::npos)
      __builtin_trap();
  // A list taken from the server loses none of its entries on the way to the home scene.
  if (CrossPromoList::IsWellFormed(text)) {
    size_t pieces = 0;
    for (size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|', at + 1)) ++pieces;
    if (entries.empty() || entries.size() != std::min(pieces, MaxPromoEntries)) __builtin_trap();
  }
  return 0;
}
