// The write queue and its thread. The lock guards the queue, the journal and the news; the
// writer never holds it across a call into the durable store.
#include "engine/backends/desktop/PreferenceWriter.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"

namespace cb {

namespace {

constexpr std::chrono::milliseconds kFirstTryPatience{100};

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PreferenceWriter::PreferenceWriter(std::string storePath, std::unique_ptr<PreferenceBackend> backend)
    : storePath_(std::move(storePath)), backend_(std::move(backend)) {
  backend_->SetHooks({[this] { return KeepWaiting(); }, [this](const std::string& line) { Say(line); }});
}

PreferenceWriter::~PreferenceWriter() { Stop(std::chrono::milliseconds(0)); }

bool PreferenceWriter::KeepWaiting() const { return !bounded_.load() || Now() < deadline_.load(); }

void PreferenceWriter::Say(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  SayLocked(line);
}

void PreferenceWriter::SayLocked(const std::string& line) {
  news_.lines.push_back(line);
  hasNews_.store(true, std::memory_order_release);
}

PreferenceWriter::Opened PreferenceWriter::Open() {
  Opened opened;
  const std::string folder = std::filesystem::path(storePath_).parent_path().string();
  if (!folder.empty()) files::CreateFolders(folder);
  PreferenceJournal::Opened journal = journal_.Open(storePath_);
  for (const std::string& note : journal.notes) Say(note);
  opened.pending = std::move(journal.pending);
  if (!journal.ok)
    Say("Preference store: no journal can be kept beside " + std::filesystem::path(storePath_).filename().string() +
        "; a set is kept once the store has it");
  // The first try, before the app's first frame, waits only long enough for another program's
  // commit to end; a store held for longer is waited for by the writer.
  deadline_ = Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(kFirstTryPatience).count();
  bounded_ = true;
  PreferenceBackend::Result result = backend_->Open();
  if (result == PreferenceBackend::Result::Failed) {
    // The journal keeps what it holds for a later start that can open the store.
    journal_.Close();
    return opened;
  }
  if (result == PreferenceBackend::Result::Done) {
    PreferenceValues values;
    if (backend_->ReadAll(values) == PreferenceBackend::Result::Done) {
      opened.values = std::move(values);
      opened_ = true;
    } else {
      backend_->Close();
    }
  }
  opened.usable = true;
  queue_.assign(opened.pending.begin(), opened.pending.end());
  bounded_ = false;
  try {
    thread_ = std::thread(&PreferenceWriter::Run, this);
  } catch (const std::system_error&) {
    Say("Preference store: no thread to write with; the sets wait in the journal for the next start");
  }
  return opened;
}

void PreferenceWriter::Submit(PreferenceBatch batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string error;
  if (journal_.IsOpen()) {
    const bool kept = journal_.Append(batch, error);
    // Said once while it lasts (a full disk fails every set).
    if (!kept && !journalFailing_) SayLocked("Preference store could not journal a set: " + error);
    journalFailing_ = !kept;
  }
  queue_.push_back(std::move(batch));
  wake_.notify_one();
}

void PreferenceWriter::Resolve(const std::function<bool(const PreferenceBatch&)>& keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Emptied in place rather than erased: the writer may hold references into the queue.
  for (PreferenceBatch& batch : queue_) {
    if (!batch.blind) continue;
    if (!keep(batch)) batch.changes.clear();
    batch.blind = false;
  }
  wake_.notify_one();
}

PreferenceWriter::News PreferenceWriter::TakeNews() {
  std::lock_guard<std::mutex> lock(mutex_);
  News news = std::move(news_);
  news_ = {};
  hasNews_.store(false, std::memory_order_release);
  return news;
}

size_t PreferenceWriter::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

size_t PreferenceWriter::WritableCount() const {
  size_t n = 0;
  while (n < queue_.size() && !queue_[n].blind) ++n;
  return n;
}

void PreferenceWriter::Stop(std::chrono::milliseconds patience) {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      deadline_ = Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(patience).count();
      bounded_ = true;
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  backend_->Close();
  std::lock_guard<std::mutex> lock(mutex_);
  if (journal_.IsOpen() && !queue_.empty())
    SayLocked("Preference store: " + std::to_string(queue_.size()) +
              " sets wait in the journal; they are written at the next start");
  journal_.Close();
}

void PreferenceWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto pastDeadline = [this] { return stopping_.load() && Now() >= deadline_.load(); };
  for (;;) {
    if (!opened_) {
      if (stopping_ || failedForGood_) break;
      // Waits inside for as long as another program holds the store.
      lock.unlock();
      PreferenceValues values;
      PreferenceBackend::Result result = backend_->Open();
      if (result == PreferenceBackend::Result::Done) {
        result = backend_->ReadAll(values);
        if (result != PreferenceBackend::Result::Done) backend_->Close();
      }
      lock.lock();
      if (result == PreferenceBackend::Result::Done) {
        opened_ = true;
        news_.values = std::move(values);
        hasNews_.store(true, std::memory_order_release);
      } else if (result == PreferenceBackend::Result::Failed) {
        // It said why; this run keeps its sets in memory and in the journal.
        failedForGood_ = true;
      } else {
        wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return stopping_.load(); });
      }
      continue;
    }
    const size_t count = WritableCount();
    if (count == 0) {
      if (stopping_) break;
      wake_.wait(lock);
      continue;
    }
    std::vector<const PreferenceBatch*> batches;
    for (size_t i = 0; i < count; ++i) batches.push_back(&queue_[i]);
    lock.unlock();
    std::string why;
    const PreferenceBackend::Result result = backend_->Write(batches, why);
    lock.lock();
    if (result == PreferenceBackend::Result::Done) {
      for (size_t i = 0; i < count; ++i) queue_.pop_front();
      lastFailure_.clear();
      // Everything the journal holds is in the store now.
      if (queue_.empty()) journal_.Clear();
      continue;
    }
    if (result == PreferenceBackend::Result::Failed) {
      // A full disk or a store gone read-only may mend; said once while it lasts.
      if (why != lastFailure_) SayLocked("Preference store " + why);
      lastFailure_ = why;
      if (stopping_) break;
      wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_.load(); });
      continue;
    }
    if (pastDeadline()) break;
    wake_.wait_for(lock, std::chrono::milliseconds(5), pastDeadline);
  }
}

}  // namespace cb
