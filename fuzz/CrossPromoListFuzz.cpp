// A downloaded cross-promotion list into the reader of its entries, which the start-up and the
// home scene share.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/promo/PromoList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t skipped = 0;
  std::vector<PromoEntry> entries = ReadPromoEntries(text, &skipped);
  if (entries.size() > MaxPromoEntries) __builtin_trap();
  for (const PromoEntry& entry : entries)
    if (entry.id.empty() || entry.id.size() > 9 || entry.packageId.empty() ||
        entry.id.find_first_not_of("0123456789") != std::string::npos ||
        entry.packageId.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
            std::string::npos)
      __builtin_trap();
  // Every entry taken or skipped came from its own piece between the ';'.
  size_t pieces = 1;
  for (char c : text) pieces += c == ';';
  if (entries.size() + skipped > pieces) __builtin_trap();
  return 0;
}
