#include "app/catalogue/ShownPicture.h"

#include <cmath>

#include "app/shell/AppContent.h"
#include "engine/render/TextureDownload.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

void ShownPicture::Set(cb::Component& owner, cb::RawImage* image, std::string contentPath) {
  Drop(owner, image);
  path_ = std::move(contentPath);
  Want(owner, image);
}

void ShownPicture::Want(cb::Component& owner, cb::RawImage* image) {
  if (path_.empty() || !image || image->texture || !image->gameObject().activeInHierarchy() ||
      !owner.isActiveAndEnabled() || (reading_ && owner.engine().routines.IsRunning(reading_)))
    return;
  reading_ = owner.StartRoutine(Read(owner, image, path_));
}

void ShownPicture::Drop(cb::Component& owner, cb::RawImage* image) {
  if (path_.empty()) return;
  if (reading_) owner.StopRoutine(reading_);
  reading_ = {};
  if (image) image->texture.reset();
}

cb::Routine ShownPicture::Read(cb::Component& owner, cb::RawImage* image, std::string path) {
  // At the size the picture is shown: its rectangle in the canvas's pixels (a tile's pop-in
  // scale aside), so it is drawn 1:1.
  cb::Vector2Int shown{};
  cb::RectTransform* rect = image->rectTransform();
  if (cb::Canvas* canvas = rect ? rect->canvas() : nullptr) {
    const cb::Rect r = rect->rect();
    const float scale = canvas->scaleFactor();
    shown = {static_cast<int>(std::lround(r.width * scale)), static_cast<int>(std::lround(r.height * scale))};
  }
  cb::Engine& engine = owner.engine();
  auto request = cb::GetTexture(engine.requests, GetContent(engine).Url(path), 0, cb::kMaxPngSide,
                                cb::request_limits::kArtwork, shown);
  co_await request;
  cb::TexturePtr texture = cb::DownloadedTexture(*request);
  if (!texture) {
    engine.log.Info("Cannot load " + path + ": " + request->error());
    co_return;
  }
  if (path_ == path) image->texture = std::move(texture);
}
