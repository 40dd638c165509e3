// The durable store behind the preference store's write queue: opened and read whole once, then
// written batch by batch, on the writer's thread (the first open is tried on the caller's, without
// waiting). Another program's lock is waited for as long as the hooks say.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backends/desktop/PreferenceBatch.h"

namespace cb {

class PreferenceBackend {
 public:
  enum class Result { Done, Busy, Failed };
  struct Hooks {
    std::function<bool()> keepWaiting;             // asked every few ms while another program holds the store
    std::function<void(const std::string&)> note;  // a line for the log (a damaged file set aside)
  };

  virtual ~PreferenceBackend() = default;
  virtual void SetHooks(Hooks hooks) = 0;
  // Opens the store, setting aside a damaged one for a fresh one. Failed when no store can be
  // kept here at all (it has noted why).
  virtual Result Open() = 0;
  virtual Result ReadAll(PreferenceValues& values) = 0;
  // The batches, in order, in one transaction: all of them or none. `why` says what failed.
  virtual Result Write(const std::vector<const PreferenceBatch*>& batches, std::string& why) = 0;
  virtual void Close() = 0;
};

}  // namespace cb
