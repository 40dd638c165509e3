// The preference store: named ints, floats and strings kept across runs. An absent string reads
// as ""; a key read as another type than it was stored with gives that type's default.
//
// The caller's thread never waits on the file. The store reads all its values once when it opens
// and answers every Get from memory; each set changes that memory at once and is appended to a
// small journal before it returns, so it survives the app being killed the next moment (a power
// cut may take back the last few, never damage the store). A thread of the store's own writes the
// sets into the SQLite database in order, waiting as long as another program holds it; the next
// start replays whatever the journal still holds. The durable form and its damage handling are
// SqlitePreferences, the queue PreferenceWriter, the journal PreferenceJournal.
//
// A store that another program holds so that it cannot even be read at start is read by the
// writer once it can be. Until then the app runs from defaults; what it sets meanwhile is kept
// only if the store turns out to hold none of those keys (a first run), else the store's values
// win for all of it, and UnreadSetsDropped() says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PreferenceBatch.h"

namespace cb {

class Log;
class PreferenceWriter;

class PreferenceStore {
 public:
  explicit PreferenceStore(Log& log);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens or creates the store; with no path (or ":memory:") it lives in memory. False when no
  // store can be kept at that path: the run then keeps its values in memory only.
  bool Open(const std::string& path);
  // Writes what is pending unless another program holds the store (that stays in the journal).
  void Close();
  bool IsOpen() const { return open_; }

  bool HasKey(const std::string& key);
  int GetInt(const std::string& key, int defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0.0f);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // The sets and deletes made while a Batch lives are kept together: all of them or none,
  // whatever ends the process (a change of coins and what it buys). Batches nest; the outermost
  // one keeps them when it ends.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

  // Takes in what the writer has for this thread (a late read of the store, lines for the log).
  // The engine calls it once a frame; every call above does too.
  void Poll();
  // False while the store has not been read (another program has held it since the start).
  bool IsRead();
  // True once the store was read late and held keys that this run had set before: those sets
  // were dropped for the store's values.
  bool UnreadSetsDropped() const { return unreadDropped_; }
  // Sets not yet in the durable store (they are in the journal meanwhile).
  size_t PendingWrites() const;

 private:
  const PreferenceValue* Find(const std::string& key);
  void Change(PreferenceChange change);
  void Commit(std::vector<PreferenceChange> changes);
  // Applies `batches` over the values just read: the blind ones of a run only if the store held
  // none of their keys. The writer's queue is told the same.
  void Settle(const std::vector<PreferenceBatch>& batches);
  void TakeNews();

  Log& log_;
  bool open_ = false;
  bool read_ = true;
  bool unreadDropped_ = false;
  uint64_t run_ = 0;
  PreferenceValues values_;
  // While the store is unread: every batch applied to the values, to apply again over the store's.
  std::vector<PreferenceBatch> unread_;
  std::unique_ptr<PreferenceWriter> writer_;
  int batchDepth_ = 0;
  std::vector<PreferenceChange> batch_;
};

}  // namespace cb
