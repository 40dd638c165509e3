// The journal of pending sets: every batch the preference store is given is appended to a small
// file of its own, in one write, before the set returns, so it outlives the process being killed
// the moment after; the writer empties the journal once all it holds is in the durable store.
// Records: "CBJ1", the payload's length, its CRC-32, the payload. A record cut short or damaged
// (a power cut, a full disk) ends the journal there.
//
// Each process keeps its own journal (prefs.sqlite3.pending, then .pending-2, ...), locked while
// it lives, so a second copy of the app never empties the first one's; at start the journals of
// processes that ended are taken over into this one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/desktop/PreferenceBatch.h"

namespace cb {

class PreferenceJournal {
 public:
  PreferenceJournal() = default;
  ~PreferenceJournal() { Close(); }
  PreferenceJournal(const PreferenceJournal&) = delete;
  PreferenceJournal& operator=(const PreferenceJournal&) = delete;

  struct Opened {
    bool ok = false;                        // false: no journal can be kept beside the store
    std::vector<PreferenceBatch> pending;   // what the journals held, oldest first
    std::vector<std::string> notes;         // for the log: what was dropped or taken over
  };
  // The journal of the store at `storePath`, taking over those of processes that ended.
  Opened Open(const std::string& storePath);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends one batch; false, with the journal as it was and `error` said, when it could not.
  bool Append(const PreferenceBatch& batch, std::string& error);
  // Empties it: everything it held is in the durable store.
  void Clear();
  void Close();

  // The record format, for the journal and its fuzzer.
  static std::string Encode(const PreferenceBatch& batch);
  // The batches of the whole, sound records from the start of `data`; `used` gets their length.
  static std::vector<PreferenceBatch> Decode(const uint8_t* data, size_t size, size_t& used);

 private:
  bool AppendBytes(const std::string& bytes, std::string& error);

  int fd_ = -1;
  std::string path_;
  off_t size_ = 0;
};

}  // namespace cb
