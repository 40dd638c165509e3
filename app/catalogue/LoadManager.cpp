/*
 * Keeps a queue of thumbnail files per category and hands each picture read to its tile. AddImage
 * only queues an entry; StartLoading points SelectedCategory at a queue and starts Loader on it.
 * Loader starts Read for an entry and waits on the flags isLoading and Error, which Read sets once
 * its request ends.
 */
#include "app/catalogue/LoadManager.h"

#include "app/catalogue/SetImage.h"
#include "app/shell/GameKeys.h"
#include "engine/core/Files.h"
#include "engine/render/TextureDownload.h"

std::string ArtworkFolder(const cb::Engine& engine) {
  return engine.folders.temporaryCache + "/" + folders::Artwork + "/";
}

void LoadManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LoadManager::AddImage(int catid, const std::string& fileName, SetImage* display) {
  auto entry = std::make_shared<LoadInfo>();
  entry->FileName = fileName;
  entry->Display = display;
  list[catid].push_back(std::move(entry));
}

// An earlier Loader is stopped first: it looks up SelectedCategory at every step, so two of them
// would walk the same queue.
void LoadManager::StartLoading(int value) {
  list.try_emplace(value);
  SelectedCategory = value;
  if (loader_) StopRoutine(loader_);
  loader_ = StartRoutine(Loader());
}

bool LoadManager::isRunning() const { return loader_ && engine().routines.IsRunning(loader_); }

cb::Routine LoadManager::Loader() {
  // The queue is looked up on every step: the map may grow while the routine waits.
  auto queue = [this]() -> std::vector<std::shared_ptr<LoadInfo>>& { return list[SelectedCategory]; };
  while (!queue().empty()) {
    size_t i = 0;
    while (i < queue().size()) {
      std::shared_ptr<LoadInfo> e = queue()[i];
      if (e->isLoading) {
        ++i;
        continue;
      }
      StartRoutine(Read(e));
      // Error is still set from an earlier attempt here, so a failing file is retried on each pass
      // without holding up the entries behind it.
      if (e->Error) {
        ++i;
        continue;
      }
      while (!e->isLoading && !e->Error) co_await cb::NextFrame();
      if (e->isLoading) {
        auto& q = queue();
        // The queue may have changed during the wait, so the entry is checked before it is erased.
        // The index stays, as the next entry moves into this place.
        if (i < q.size() && q[i] == e) q.erase(q.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    co_await cb::NextFrame();
  }
}

cb::Routine LoadManager::Read(std::shared_ptr<LoadInfo> entry) {
  if (entry->inFlight) co_return;
  entry->inFlight = true;
  auto request = cb::GetTexture(engine().requests, cb::files::FileUrl(ArtworkFolder(engine()) + entry->FileName), 0,
                                kMaxThumbnailSide);
  co_await request;
  entry->inFlight = false;
  cb::TexturePtr texture = cb::DownloadedTexture(*request);
  if (texture) {
    // The entry counts as read even when its tile is gone.
    if (SetImage* tile = entry->Display.get()) tile->OnImageLoaded(std::move(texture));
    entry->isLoading = true;
    entry->Error = false;
  } else {
    entry->isLoading = false;
    entry->Error = true;
  }
}
