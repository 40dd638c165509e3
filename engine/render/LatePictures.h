// Pictures whose pixels come a moment later, so that building a scene waits for no PNG: Load
// reads a file's size from its header and hands back a texture of that size, clear; its pixels
// are decoded on a worker thread and put in place at the start of a later frame, behind the
// loading panel of a scene change. On a fixed clock the pixels are always in place at the start
// of the next frame (the frame start waits for them), so a scripted run meets the same frames
// however busy the machine is. A build without threads decodes them at frame starts, one a
// frame (all of them on a fixed clock). For pictures that are only shown: code that reads a picture's
// pixels at once decodes it itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/Texture.h"

namespace cb {

class LatePictures final : public EngineService {
 public:
  // `waitEachFrame`: the frame start waits until every picture asked for is in place.
  explicit LatePictures(bool waitEachFrame, int workers = 2);
  ~LatePictures() override;
  LatePictures(const LatePictures&) = delete;
  LatePictures& operator=(const LatePictures&) = delete;

  // The picture in the PNG file at `path` (a regular file of at most maxBytes), clear until its
  // pixels arrive; null (and why in `error`) when the file cannot be read or is no PNG.
  TexturePtr Load(const std::string& path, std::string& error, size_t maxBytes = 64u << 20);
  // Pictures asked for whose pixels are not in place yet.
  size_t pending() const;
  // Puts in place the pixels that arrived (waiting for all of them on a fixed clock); a
  // picture that turned out not to decode stays clear, with a log line through `failed`.
  void OnFrameStart() override;
  // Where a picture that could not be decoded is told (a log line).
  std::function<void(const std::string& path, const std::string& error)> failed;

 private:
  struct Job {
    std::weak_ptr<Texture> texture;
    std::string path;
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
    TexturePtr decoded;  // by the worker
    std::string error;
  };
  // Decodes the job's bytes (gone afterwards) into `decoded`, or says why not in `error`.
  static void Decode(Job& job);
  void Work();
  bool waitEachFrame_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::unique_ptr<Job>> queue_;
  std::vector<std::unique_ptr<Job>> finished_;
  size_t outstanding_ = 0;  // asked for, not yet put in place
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  int workerCount_;
};

}  // namespace cb
