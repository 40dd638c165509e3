/*
 * Maps a picture's file name to one cache path that reading and writing share, so a kept picture
 * is found again under the same name. The two request functions return without waiting for the
 * result, and neither falls back on the other. A download is not stored by itself: Keep has to be
 * called with the decoded picture.
 */
#include "app/promo/PromoPictures.h"

#include "app/shell/AppContent.h"
#include "app/promo/CrossPromo.h"
#include "engine/core/Files.h"
#include "engine/core/Md5.h"
#include "engine/render/Png.h"
#include "engine/render/TextureDownload.h"

namespace promo_pictures {

std::string CacheFolder(const cb::Engine& engine) { return cb::files::Join(engine.folders.temporaryCache, "Cache"); }

std::string CachedPath(const cb::Engine& engine, const std::string& fileName) {
  // The hash gives a fixed-length name of hex digits, so separators or dots in fileName cannot
  // lead out of the folder.
  return cb::files::Join(CacheFolder(engine), cb::Md5Hex(fileName));
}

std::shared_ptr<cb::WebRequest> ReadCached(cb::Engine& engine, const std::string& fileName) {
  return cb::GetTexture(engine.requests, "file://" + CachedPath(engine, fileName));
}

std::shared_ptr<cb::WebRequest> Download(cb::Engine& engine, const std::string& fileName) {
  return cb::GetTexture(engine.requests, CrossPromo::PromoFileUrl(GetContent(engine).PromoBase(), fileName));
}

bool Keep(cb::Engine& engine, const std::string& fileName, const cb::Texture& picture) {
  const std::string folder = CacheFolder(engine);
  if (!cb::files::CreateFolders(folder)) {
    engine.log.Info("Cannot make the download cache " + folder + ": " + fileName + " is fetched again next time");
    return false;
  }
  std::vector<uint8_t> png = cb::EncodePng(picture);
  // An empty encoding counts as a failure and is not written, so it cannot replace an earlier
  // copy.
  if (!png.empty() && cb::files::WriteFileAtomic(CachedPath(engine, fileName), png, cb::files::WriteSafety::KillSafe))
    return true;
  engine.log.Info("Could not keep " + fileName + " in the download cache");
  return false;
}

}  // namespace promo_pictures
