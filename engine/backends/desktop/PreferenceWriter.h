// The preference store's write queue: each batch is appended to the journal (durable against a
// kill when Submit returns) and queued; a thread of its own writes the queue into the durable
// store in order, waiting as long as it takes while another program holds the store, and empties
// the journal once the queue is written. The caller's thread never waits on the store: Submit
// takes a lock that the writer holds only for a few memory operations.
//
// Open tries the store once without waiting; a store that cannot be read then is opened and read
// by the writer later, and its values are handed over through TakeNews.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/desktop/PreferenceBackend.h"
#include "engine/backends/desktop/PreferenceJournal.h"

namespace cb {

class PreferenceWriter {
 public:
  PreferenceWriter(std::string storePath, std::unique_ptr<PreferenceBackend> backend);
  ~PreferenceWriter();
  PreferenceWriter(const PreferenceWriter&) = delete;
  PreferenceWriter& operator=(const PreferenceWriter&) = delete;

  struct Opened {
    bool usable = false;                    // false: no store can be kept here; nothing was started
    std::optional<PreferenceValues> values; // the store's values, when it could be read at once
    std::vector<PreferenceBatch> pending;   // the journal's batches, queued already, oldest first
  };
  Opened Open();

  // Journals and queues a batch; false (and one log line) when the journal could not keep it,
  // in which case it is only queued.
  void Submit(PreferenceBatch batch);
  // Decides the blind batches waiting in the queue: those `keep` refuses go, the others become
  // ordinary ones. The journal keeps them all, and the next start decides them the same way.
  void Resolve(const std::function<bool(const PreferenceBatch&)>& keep);

  // What the writer has for the caller's thread: the store's values once a late read succeeded,
  // and lines for the log.
  struct News {
    std::optional<PreferenceValues> values;
    std::vector<std::string> lines;
  };
  bool HasNews() const { return hasNews_.load(std::memory_order_acquire); }
  News TakeNews();

  // Writes what is queued, waiting up to `patience` for a store another program holds, then
  // stops the thread; what is left stays in the journal for the next start.
  void Stop(std::chrono::milliseconds patience);
  // Batches not yet in the durable store.
  size_t PendingCount() const;

 private:
  void Run();
  bool KeepWaiting() const;
  void Say(const std::string& line);
  void SayLocked(const std::string& line);
  // Under the lock: how many batches at the front can be written now.
  size_t WritableCount() const;

  std::string storePath_;
  std::unique_ptr<PreferenceBackend> backend_;
  PreferenceJournal journal_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<PreferenceBatch> queue_;  // references stay valid while the writer uses them
  News news_;
  std::atomic<bool> hasNews_{false};
  bool opened_ = false;
  bool failedForGood_ = false;
  std::string lastFailure_;
  bool journalFailing_ = false;
  // Waits for a store another program holds end at the deadline (steady-clock nanoseconds) while
  // bounded: the first try, and the last writes when stopping. The writer's own waits are not.
  std::atomic<bool> bounded_{true};
  std::atomic<int64_t> deadline_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace cb
