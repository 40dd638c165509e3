/*
 * Carries each picture as a Job from Load through queue_ to a worker, then through finished_ to
 * OnFrameStart, which puts the pixels into the texture Load returned. mutex_ guards both lists,
 * stopping_ and outstanding_ wherever workers run. outstanding_ also covers jobs being decoded,
 * which are in neither list, so it falls only when OnFrameStart collects them.
 */
#include "engine/render/LatePictures.h"

#include <algorithm>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Threads.h"
#include "engine/render/Png.h"

namespace cb {

LatePictures::LatePictures(bool waitEachFrame, int workers) : waitEachFrame_(waitEachFrame), workerCount_(workers) {}

// Drops the jobs not yet begun; a worker in mid-decode finishes that one, then sees stopping_ and
// returns. The joins must end before the members the workers use are destroyed.
LatePictures::~LatePictures() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

TexturePtr LatePictures::Load(const std::string& path, std::string& error, size_t maxBytes) {
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path, maxBytes);
  if (!bytes) {
    error = "cannot read the file";
    return nullptr;
  }
  auto job = std::make_unique<Job>();
  if (!PngSize(*bytes, job->width, job->height)) {
    error = "not a PNG picture";
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(job->width, job->height, files::FileNameWithoutExtension(path));
  texture->AwaitPixels();
  // Held weakly, so a picture nobody keeps can be freed while its job waits.
  job->texture = texture;
  job->path = path;
  job->bytes = std::move(*bytes);
  {
    std::lock_guard lock(mutex_);
    if (kSecondThreads && workers_.empty()) {
      // Started with the first picture: a run that never asks for one has no threads.
      for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
    }
    queue_.push_back(std::move(job));
    ++outstanding_;
  }
  wake_.notify_one();
  return texture;
}

size_t LatePictures::pending() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

void LatePictures::Decode(Job& job) {
  // Nobody shows it any more: not worth the decoding.
  if (!job.texture.expired()) {
    PngDecodeResult result = DecodePng(job.bytes, {}, kMaxPngSide);
    if (!result) job.error = result.error;
    else if (result.texture->width() != job.width || result.texture->height() != job.height ||
             result.texture->format() != TextureFormat::RGBA32)
      job.error = "the picture is not what its header says";
    else job.decoded = std::move(result.texture);
  }
  job.bytes = {};
}

void LatePictures::Work() {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Done without the lock, so Load and the other workers can go on meanwhile.
    Decode(*job);
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(job));
    }
    done_.notify_all();
  }
}

void LatePictures::OnFrameStart() {
  std::vector<std::unique_ptr<Job>> arrived;
  if (!kSecondThreads) {
    // No threads (the browser build): the pictures are decoded here, all of them on a fixed
    // clock, else one a frame.
    while (!queue_.empty()) {
      Decode(*queue_.front());
      finished_.push_back(std::move(queue_.front()));
      queue_.pop_front();
      if (!waitEachFrame_) break;
    }
  }
  {
    std::unique_lock lock(mutex_);
    if (outstanding_ == 0) return;
    // Failed and skipped jobs reach finished_ too, so the counts do meet: with 3 outstanding and 1
    // finished, this waits for two more.
    if (waitEachFrame_) done_.wait(lock, [this] { return finished_.size() == outstanding_; });
    // Taking the whole list lets the pixels be placed and `failed` be called after the lock is
    // released.
    arrived.swap(finished_);
    outstanding_ -= arrived.size();
  }
  for (const auto& job : arrived) {
    TexturePtr texture = job->texture.lock();
    if (!texture) continue;
    if (!job->decoded) {
      if (failed) failed(job->path, job->error);
      continue;
    }
    texture->TakePixels(*job->decoded);
  }
}

}  // namespace cb
