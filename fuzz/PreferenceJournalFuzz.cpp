// Whatever bytes lie in the preference store's journal, into its reader: it takes the whole, sound
// records from the start and nothing else, and each one it takes is exactly what writing it again
// gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/backends/desktop/PreferenceJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t used = 0;
  std::vector<cb::PreferenceBatch> batches = cb::PreferenceJournal::Decode(data, size, used);
  if (used > size) __builtin_trap();
  std::string again;
  for (const cb::PreferenceBatch& batch : batches) again += cb::PreferenceJournal::Encode(batch);
  if (again.size() != used || std::memcmp(again.data(), data, used) != 0) __builtin_trap();
  return 0;
}
