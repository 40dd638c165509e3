/*
 * Holds a content path for an image and reads its pixels only while the image can be seen. Set
 * replaces the path, Want starts a Read if one is needed, and Drop stops it and releases the
 * texture. The owner passes itself and the same image to each call, since the routine runs on the
 * owner.
 */
#include "app/catalogue/ShownPicture.h"

#include <cmath>

#include "app/catalogue/SetImage.h"
#include "app/shell/AppContent.h"
#include "engine/render/TextureDownload.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

void ShownPicture::Set(cb::Component& owner, cb::RawImage* image, std::string contentPath) {
  // Dropped while the old path is still held, because Drop does nothing on an empty one.
  Drop(owner, image);
  path_ = std::move(contentPath);
  Want(owner, image);
}

// May be called repeatedly: a texture already there or a read still running makes it do nothing.
void ShownPicture::Want(cb::Component& owner, cb::RawImage* image) {
  if (path_.empty() || !image || image->texture || !image->gameObject().activeInHierarchy() ||
      !owner.isActiveAndEnabled() || (reading_ && owner.engine().routines.IsRunning(reading_)))
    return;
  reading_ = owner.StartRoutine(Read(owner, image, path_));
}

void ShownPicture::Drop(cb::Component& owner, cb::RawImage* image) {
  // With no path the texture came from elsewhere, such as a thumbnail, and must stay. Otherwise
  // path_ is kept, so a later Want reads the picture again.
  if (path_.empty()) return;
  if (reading_) owner.StopRoutine(reading_);
  reading_ = {};
  if (image) image->texture.reset();
}

cb::Routine ShownPicture::Read(cb::Component& owner, cb::RawImage* image, std::string path) {
  // At the size the picture is shown: its rectangle in the canvas's pixels (a tile's pop-in
  // scale aside), so it is drawn 1:1. A picture fitted whole in its parent takes its own
  // proportions inside the parent's rectangle once it arrives (ShowFitted).
  cb::Vector2Int shown{};
  cb::RectTransform* rect = image->rectTransform();
  const auto* fit = image->gameObject().GetComponent<cb::AspectRatioFitter>();
  cb::GameObject* parent = image->gameObject().parent();
  cb::RectTransform* box = rect;
  if (fit && fit->enabled() && fit->aspectMode == cb::AspectMode::FitInParent && parent)
    if (cb::RectTransform* parentRect = parent->GetComponent<cb::RectTransform>()) box = parentRect;
  // A box of 300 by 200 at scale 1.5 asks for 450 by 300 pixels.
  if (cb::Canvas* canvas = rect ? rect->canvas() : nullptr) {
    const cb::Rect r = box->rect();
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
  // Set may have changed the path during the wait; an outdated picture is discarded.
  if (path_ == path) ShowFitted(image, std::move(texture));
}
