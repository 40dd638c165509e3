#include "app/canvas/ArtworkWriter.h"

#include "app/canvas/DisplayShader.h"
#include "app/canvas/TextureStore.h"
#include "engine/core/Threads.h"

ArtworkWriter::ArtworkWriter(cb::Engine& engine) : engine_(engine) {}

ArtworkWriter::~ArtworkWriter() {
  // Every picture handed over is written before the writer goes (their outcomes are not told:
  // nothing is left to hear them).
  WriteHere();
  {
    std::unique_lock lock(mutex_);
    stored_.wait(lock, [this] { return finished_.size() == outstanding_; });
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

ArtworkWriter& ArtworkWriter::Of(cb::Engine& engine) {
  if (ArtworkWriter* writer = engine.GetService<ArtworkWriter>()) return *writer;
  return engine.AddService<ArtworkWriter>(engine);
}

void ArtworkWriter::Store(Page page, std::function<void(bool kept)> done) {
  // The folder is made ready here, where the log is: the writer's thread only writes.
  if (!TextureStore::FolderReady(engine_)) {
    if (done) done(false);
    return;
  }
  auto job = std::make_unique<Job>();
  job->page = std::move(page);
  job->done = std::move(done);
  bool threaded = false;
  {
    std::lock_guard lock(mutex_);
    if (cb::kSecondThreads && !worker_.joinable()) {
      try {
        worker_ = std::thread([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the picture is stored on this thread at the next frame start, as
        // in a build without threads.
      }
    }
    queue_.push_back(std::move(job));
    ++outstanding_;
    threaded = worker_.joinable();
  }
  if (threaded) wake_.notify_one();
}

void ArtworkWriter::Write(Job& job) {
  if (job.page.paint) MakeFinishedPicture(job.page.paint, job.page.outline, *job.page.paint);
  job.kept = TextureStore::WriteArtwork(job.page.folder, job.page.imageTag, job.page.displayTag, job.page.paint.get(),
                                        job.page.outlineDigest, job.notes);
  // The copies go as soon as they are written.
  job.page.paint.reset();
  job.page.outline.reset();
}

void ArtworkWriter::Work() {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = queue_.front().get();
    }
    Write(*job);
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    stored_.notify_all();
  }
}

void ArtworkWriter::WriteHere() {
  // Without a writer thread nothing else touches the queue; the lock only keeps a thread started
  // by a later Store from taking what is written here.
  std::lock_guard lock(mutex_);
  if (worker_.joinable()) return;
  while (!queue_.empty()) {
    Write(*queue_.front());
    finished_.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
}

size_t ArtworkWriter::pending() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

void ArtworkWriter::Deliver(bool all) {
  WriteHere();
  std::vector<std::unique_ptr<Job>> arrived;
  {
    std::unique_lock lock(mutex_);
    if (outstanding_ == 0) return;
    if (all) stored_.wait(lock, [this] { return finished_.size() == outstanding_; });
    arrived.swap(finished_);
    outstanding_ -= arrived.size();
  }
  for (const auto& job : arrived) {
    for (const std::string& note : job->notes) engine_.log.Info(note);
    if (job->done) job->done(job->kept);
  }
}

void ArtworkWriter::Finish() { Deliver(true); }

void ArtworkWriter::OnFrameStart() { Deliver(engine_.clock().IsFixed()); }
