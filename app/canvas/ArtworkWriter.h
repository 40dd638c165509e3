// Storing a finished picture away from the main thread: the page hands over copies of its paint
// and its outline, and the writer's thread makes the finished picture from them and writes both
// artwork files (TextureStore::WriteArtwork: under temporary names, then renamed, so a process
// killed meanwhile leaves the picture stored before), one picture after another in the order they
// were handed over. What the main thread pays is the two copies.
//
// Whatever ends the app waits for the pictures handed over (Finish, and the writer's own end). A
// picture's outcome comes back on the main thread at a frame start; on a fixed clock, always at
// the next one (the frame start waits for it), so a scripted run meets the same frames however
// busy the machine is. A build without threads stores the picture on the main thread at that
// frame start.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

class ArtworkWriter final : public cb::EngineService {
 public:
  explicit ArtworkWriter(cb::Engine& engine);
  ~ArtworkWriter() override;
  ArtworkWriter(const ArtworkWriter&) = delete;
  ArtworkWriter& operator=(const ArtworkWriter&) = delete;

  // The engine's writer, made at its first use.
  static ArtworkWriter& Of(cb::Engine& engine);

  // What to store: a copy of the page's paint (the writer makes the finished picture in it), its
  // outline (not drawn into again while the writer reads it), where, and the drawing's digest.
  struct Page {
    cb::RenderTexturePtr paint;
    cb::TexturePtr outline;
    std::string folder, imageTag, displayTag, outlineDigest;
  };
  // Hands a page over; `done` runs on the main thread once it is stored, with whether the
  // picture was kept (before Store returns when the folder cannot be had).
  void Store(Page page, std::function<void(bool kept)> done);
  // Waits until every picture handed over is stored, and tells their outcomes now.
  void Finish();
  // Pictures handed over whose outcome has not been told yet.
  size_t pending() const;

  void OnFrameStart() override;

 private:
  struct Job {
    Page page;
    std::function<void(bool)> done;
    bool kept = false;
    std::vector<std::string> notes;
  };
  // Makes the job's finished picture and writes its files (either thread).
  static void Write(Job& job);
  void Work();
  // Without a writer thread (a build without threads, or none to be had): stores what was handed
  // over on this thread, at the frame start after the hand-over as a thread's outcome arrives on a
  // fixed clock.
  void WriteHere();
  // Tells the outcomes that arrived; with `all`, waits for every one first.
  void Deliver(bool all);

  cb::Engine& engine_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, stored_;
  std::deque<std::unique_ptr<Job>> queue_;
  std::vector<std::unique_ptr<Job>> finished_;
  size_t outstanding_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};
