// The desktop's preference store, whose caller never waits on the file. It reads all its values
// once when it opens and answers every Get from memory; each set changes that memory at once and
// is appended to a small journal before it returns (PreferenceJournal), so it survives the app
// being killed the next moment; a thread of the store's own writes the sets into the durable
// store in order (PreferenceWriter), waiting as long as another program holds it; the next start
// replays whatever the journal still holds. The durable store is a PreferenceBackend (SQLite:
// SqlitePreferenceStore.h); without one (":memory:") the values live in memory only.
//
// A store that another program holds so that it cannot even be read at start is read by the
// writer once it can be. Until then the app runs from defaults; what it sets meanwhile is kept
// only if the store turns out to hold none of those keys (a first run), else the store's values
// win for all of it, and UnreadSetsDropped() says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/PreferenceBackend.h"
#include "engine/core/PreferenceStore.h"

namespace cb {

class Log;
class PreferenceWriter;

class QueuedPreferenceStore : public PreferenceStore {
 public:
  // The durable store for a path; null makes every store live in memory.
  using BackendMaker = std::function<std::unique_ptr<PreferenceBackend>(const std::string& path)>;

  QueuedPreferenceStore(Log& log, BackendMaker makeBackend);
  ~QueuedPreferenceStore() override;
  QueuedPreferenceStore(const QueuedPreferenceStore&) = delete;
  QueuedPreferenceStore& operator=(const QueuedPreferenceStore&) = delete;

  // False when no store can be kept at that path: the run then keeps its values in memory only.
  bool Open(const std::string& path) override;
  // Writes what is pending unless another program holds the store (that stays in the journal).
  void Close() override;
  bool IsOpen() const override { return open_; }

  bool HasKey(const std::string& key) override;
  // The same defaults as the interface's, for code that holds the store itself.
  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

  void Poll() override;
  bool IsRead() override;
  bool UnreadSetsDropped() const override { return unreadDropped_; }
  size_t PendingWrites() const override;

 protected:
  void BeginBatch() override { ++batchDepth_; }
  void EndBatch() override;

 private:
  const PreferenceValue* Find(const std::string& key);
  void Change(PreferenceChange change);
  void Commit(std::vector<PreferenceChange> changes);
  // Applies `batches` over the values just read: the blind ones of a run only if the store held
  // none of their keys. The writer's queue is told the same.
  void Settle(const std::vector<PreferenceBatch>& batches);
  void TakeNews();

  Log& log_;
  BackendMaker makeBackend_;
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
