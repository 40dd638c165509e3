// The values in memory, batches, and the hand-over to the writer. Everything here runs on the
// caller's thread (the main one).
#include "engine/backends/desktop/QueuedPreferenceStore.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <set>
#include <unordered_set>

#include "engine/backends/desktop/PreferenceWriter.h"
#include "engine/core/Log.h"

namespace cb {

namespace {

// How long closing waits for a store another program holds; the rest stays in the journal.
constexpr std::chrono::milliseconds kClosePatience{250};

// Tells this run's batches from those of earlier runs in the journal: the process, the moment
// and a count of the opens in it.
uint64_t NewRunId() {
  static std::atomic<uint32_t> opens{0};
  // The count sits above the low 24 bits, so two opens in one process get different ids even when
  // the clock gives both the same reading.
  uint64_t id = (static_cast<uint64_t>(getpid()) << 40) ^ (static_cast<uint64_t>(++opens) << 24) ^
                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // Zero is what a PreferenceBatch holds until a run is set, so no open takes it as its id.
  return id ? id : 1;
}

}  // namespace

QueuedPreferenceStore::QueuedPreferenceStore(Log& log, BackendMaker makeBackend)
    : log_(log), makeBackend_(std::move(makeBackend)) {}

QueuedPreferenceStore::~QueuedPreferenceStore() { Close(); }

bool QueuedPreferenceStore::Open(const std::string& path) {
  Close();
  open_ = true;
  // With no writer there is nothing to wait for: memory counts as read and no batch is made blind.
  read_ = true;
  unreadDropped_ = false;
  run_ = NewRunId();
  if (path.empty() || path == ":memory:" || !makeBackend_) return true;
  writer_ = std::make_unique<PreferenceWriter>(path, makeBackend_(path));
  PreferenceWriter::Opened opened = writer_->Open();
  if (!opened.usable) {
    // The run still reads back what it sets, and what the journal held.
    TakeNews();
    // Only after TakeNews, which reaches the log lines through writer_. From here on Commit finds
    // no writer and sets stay in memory.
    writer_.reset();
    for (const PreferenceBatch& batch : opened.pending) Apply(batch, values_);
    return false;
  }
  if (opened.values) {
    values_ = std::move(*opened.values);
    Settle(opened.pending);
  } else {
    read_ = false;
    for (const PreferenceBatch& batch : opened.pending) Apply(batch, values_);
    // Filled before the TakeNews below: the writer's thread may already have read the store, and
    // Settle then replays these over its values.
    unread_ = std::move(opened.pending);
  }
  TakeNews();
  return true;
}

void QueuedPreferenceStore::Close() {
  // A batch still open is kept as it stands.
  if (!batch_.empty()) Commit(std::move(batch_));
  batch_.clear();
  if (writer_) {
    writer_->Stop(kClosePatience);
    // The thread has ended by now, so this catches its last lines before they go with the writer.
    TakeNews();
    writer_.reset();
  }
  values_.clear();
  unread_.clear();
  open_ = false;
}

// Lays batches over the values just read. A blind run is dropped whole if one of its changes, even
// a delete, names a key the store already had. With "a" in the store, blind batches a=1 and b=2 of
// run 7 both go, while c=3 of run 8 stays. The verdict is complete before the first Apply, so keys
// added by these batches never count against a run.
void QueuedPreferenceStore::Settle(const std::vector<PreferenceBatch>& batches) {
  std::unordered_set<std::string> held;
  for (const auto& [key, value] : values_) held.insert(key);
  std::set<uint64_t> dropped;
  for (const PreferenceBatch& batch : batches)
    if (batch.blind)
      for (const PreferenceChange& change : batch.changes)
        if (held.count(change.key)) dropped.insert(batch.run);
  for (const PreferenceBatch& batch : batches)
    if (!batch.blind || !dropped.count(batch.run)) Apply(batch, values_);
  // The queue gets the same verdict as memory. Until then the writer stops short of the first
  // blind batch, holding back ordinary ones behind it too.
  if (writer_) writer_->Resolve([&dropped](const PreferenceBatch& batch) { return !dropped.count(batch.run); });
  if (dropped.count(run_)) {
    unreadDropped_ = true;
    log_.Info("Preference store: read at last; it had values for what this run set before, so its values stand");
  }
}

void QueuedPreferenceStore::TakeNews() {
  PreferenceWriter::News news = writer_->TakeNews();
  for (const std::string& line : news.lines) log_.Info(line);
  if (news.values && !read_) {
    // Replaces all that memory held, so the batches in unread_ have to be settled over it again.
    values_ = std::move(*news.values);
    read_ = true;
    Settle(unread_);
    unread_.clear();
  }
}

void QueuedPreferenceStore::Poll() {
  if (writer_ && writer_->HasNews()) TakeNews();
}

bool QueuedPreferenceStore::IsRead() {
  Poll();
  return read_;
}

size_t QueuedPreferenceStore::PendingWrites() const { return writer_ ? writer_->PendingCount() : 0; }

const PreferenceValue* QueuedPreferenceStore::Find(const std::string& key) {
  // Before the lookup, since news can replace values_. The pointer returned is likewise good only
  // until the next poll or change.
  Poll();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool QueuedPreferenceStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

// A stored 5000000000 reads as 2147483647.
int QueuedPreferenceStore::GetInt(const std::string& key, int defaultValue) {
  const PreferenceValue* value = Find(key);
  if (!value || value->kind != kPreferenceInt) return defaultValue;
  // The store keeps 64 bits; a value edited in from outside is clamped rather than cut to its low bits.
  return static_cast<int>(std::clamp<int64_t>(value->integer, INT_MIN, INT_MAX));
}

float QueuedPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  const PreferenceValue* value = Find(key);
  if (!value || value->kind != kPreferenceFloat) return defaultValue;
  return static_cast<float>(value->real);
}

std::string QueuedPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const PreferenceValue* value = Find(key);
  if (!value || value->kind != kPreferenceString) return defaultValue;
  return value->text;
}

void QueuedPreferenceStore::SetInt(const std::string& key, int value) {
  PreferenceValue v;
  v.kind = kPreferenceInt;
  v.integer = value;
  Change({key, std::move(v)});
}

void QueuedPreferenceStore::SetFloat(const std::string& key, float value) {
  PreferenceValue v;
  v.kind = kPreferenceFloat;
  // Widening to double is exact, so GetFloat gives back the same number.
  v.real = value;
  Change({key, std::move(v)});
}

void QueuedPreferenceStore::SetString(const std::string& key, const std::string& value) {
  PreferenceValue v;
  v.kind = kPreferenceString;
  v.text = value;
  Change({key, std::move(v)});
}

void QueuedPreferenceStore::DeleteKey(const std::string& key) { Change({key, std::nullopt}); }

void QueuedPreferenceStore::Change(PreferenceChange change) {
  if (!open_) return;
  // Before the change goes in: news taken after it would overwrite it in values_.
  Poll();
  if (change.value)
    values_[change.key] = *change.value;
  else
    values_.erase(change.key);
  if (batchDepth_ > 0) {
    // Reads see it already, but it is neither journaled nor queued until the batch is committed.
    batch_.push_back(std::move(change));
    return;
  }
  std::vector<PreferenceChange> changes;
  changes.push_back(std::move(change));
  Commit(std::move(changes));
}

void QueuedPreferenceStore::Commit(std::vector<PreferenceChange> changes) {
  // Blind for as long as the store's own values are unknown; unread_ then needs its own copy, as
  // the writer takes this one.
  PreferenceBatch batch{std::move(changes), !read_, run_};
  if (!read_) unread_.push_back(batch);
  if (writer_) writer_->Submit(std::move(batch));
}

void QueuedPreferenceStore::EndBatch() {
  // Only the outermost end commits: depth 2 drops to 1 and returns. An empty batch leaves no
  // record.
  if (--batchDepth_ > 0 || batch_.empty()) return;
  Commit(std::move(batch_));
  batch_.clear();
}

}  // namespace cb
