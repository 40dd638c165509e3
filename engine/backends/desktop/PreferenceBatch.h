// What the preference store keeps and how it changes: a value with the kind it was set as, and a
// batch of changes that is kept all or nothing. Shared by the store's memory of its values, its
// journal of pending sets and the durable store behind them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cb {

// The kind says which Get* may read a value; a read of another kind gets the default. A store
// edited from outside may hold other numbers, which no Get reads.
enum PreferenceKind { kPreferenceInt = 0, kPreferenceFloat = 1, kPreferenceString = 2 };

struct PreferenceValue {
  int kind = kPreferenceInt;
  int64_t integer = 0;  // kPreferenceInt: 64 bits, as a store edited from outside may hold them
  double real = 0;      // kPreferenceFloat
  std::string text;     // kPreferenceString
  bool operator==(const PreferenceValue&) const = default;
};

using PreferenceValues = std::unordered_map<std::string, PreferenceValue>;

struct PreferenceChange {
  std::string key;
  std::optional<PreferenceValue> value;  // none: the key is deleted
  bool operator==(const PreferenceChange&) const = default;
};

struct PreferenceBatch {
  std::vector<PreferenceChange> changes;
  // Made before the store could be read (another program held it from the start): such a batch
  // waits until the store is read, which decides whether it is kept (see PreferenceStore.h).
  bool blind = false;
  // The run the batch was made in; the blind batches of one run are kept or dropped together.
  uint64_t run = 0;
  bool operator==(const PreferenceBatch&) const = default;
};

// The values after `batch`, in the order of its changes.
void Apply(const PreferenceBatch& batch, PreferenceValues& values);

}  // namespace cb
