// The preference store: named ints, floats and strings kept across runs. Every set is kept when it
// returns: it survives the app being killed the next moment (a power cut may take back the last
// few, never damage the store). An absent string reads as ""; a key read as another type than it
// was stored with gives that type's default. A store that cannot be used as it is found is set
// aside with a log line and a fresh one starts. Reads and sets never wait on another program
// that holds the store.
//
// The program says what keeps the store (UseCoreParts, engine/core/CoreParts.h): on the desktop
// an SQLite database behind a journal and a write queue (engine/backends/desktop/SqlitePreferenceStore.h).
#pragma once

#include <cstddef>
#include <string>

namespace cb {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Opens or creates the store at `path`; with no path (or ":memory:") it lives in memory.
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual bool HasKey(const std::string& key) = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;

  // The sets and deletes made while a Batch lives are kept together: all of them or none,
  // whatever ends the process (a change of coins and what it buys). Batches nest; the outermost
  // one keeps them when it ends.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

  // Takes in what the store's own thread has for this one (a late read, lines for the log); the
  // engine calls it once a frame.
  virtual void Poll() {}
  // False while the store could not be read yet: another program has held it since the start,
  // and the app runs from defaults meanwhile.
  virtual bool IsRead() { return true; }
  // True once a store read late held keys that this run had set before it was read: those sets
  // gave way to the store's values.
  virtual bool UnreadSetsDropped() const { return false; }
  // Sets not yet in the durable store (kept safe meanwhile).
  virtual size_t PendingWrites() const { return 0; }

 protected:
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
};

}  // namespace cb
