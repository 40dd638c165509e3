/*
 * Fetches promotion pictures by file name, from a disk cache or from the promotion server. Fetch
 * runs ReadCache first when allowed, and Download only if that gave no picture; Download also
 * stores what it got for the next run. Results travel through callbacks, with a null picture
 * meaning failure.
 */
#include "app/shell/TracingUtilities.h"

#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "engine/core/Files.h"
#include "engine/core/Md5.h"
#include "engine/render/Png.h"
#include "engine/render/TextureDownload.h"

namespace TracingUtilities {

std::string filePath(const cb::Engine& engine) {
  // The trailing slash matters: callers append the hashed file name directly.
  return engine.folders.temporaryCache + "/" + folders::DownloadCache + "/";
}

std::string CreateMD5(const std::string& input) { return cb::Md5Hex(input); }

// The file is named by the MD5 of `url`. Download passes the plain file name here, the same text
// ReadCache hashes, and the two must stay equal or stored pictures are not found.
void CreateCasheFile(cb::Engine& engine, const std::string& url, const std::vector<uint8_t>& bytes) {
  const std::string folder = filePath(engine);
  // A link in the folder's place is set aside for a real folder, never written through.
  if (!engine.folders.MakeReal(folder, engine.log)) {
    // Tried again at every write, as whatever stands in the way may go; said once a run.
    engine.log.InfoOnce("Faild Saving: the download cache folder " + folder + " cannot be made");
    return;
  }
  if (bytes.empty()) {
    engine.log.Info("Faild Saving");
    return;
  }
  // Killed mid-write, the old file or the new one stays: never half a picture.
  if (!cb::files::WriteFileAtomic(folder + CreateMD5(url), bytes, cb::files::WriteSafety::KillSafe))
    engine.log.Info("Faild Saving");
}

cb::Routine ReadCache(cb::Engine& engine, std::string fileName, std::function<void(cb::TexturePtr)> done) {
  // The random wait of 0.01 to 0.1 s tends to spread out reads that start together.
  co_await cb::WaitForSeconds(engine.random.Range(0.01f, 0.1f));
  const std::string path = filePath(engine) + CreateMD5(fileName);
  cb::TexturePtr picture;
  if (cb::files::Exists(path)) {
    // The cached file is read under the same side and size limits as a download.
    auto request = cb::GetTexture(engine.requests, cb::files::FileUrl(path), 0, kMaxPromoSide,
                                  cb::request_limits::kPicture);
    co_await request;
    picture = cb::DownloadedTexture(*request);
  }
  done(picture);
}

cb::Routine Download(cb::Engine& engine, std::string fileName, std::function<void(cb::TexturePtr)> done) {
  const std::string url = PromoServerUrl(GetContent(engine).PromoBase(), fileName);
  auto request = cb::GetTexture(engine.requests, url, kDownloadTimeout, kMaxPromoSide, cb::request_limits::kPicture);
  co_await request;
  cb::TexturePtr picture = cb::DownloadedTexture(*request);
  if (!picture) {
    if (!request->error().empty()) engine.log.Info(request->error());
    done(nullptr);
    co_return;
  }
  // Stores the decoded picture encoded again as PNG, not the server's bytes. A failed write is
  // only logged, and the picture is still delivered.
  CreateCasheFile(engine, fileName, cb::EncodePng(*picture));
  done(picture);
}

cb::Routine Fetch(cb::Component& owner, std::string fileName, bool useCache, std::function<void()> downloading,
                  std::function<void(cb::TexturePtr)> done) {
  cb::Engine& engine = owner.engine();
  cb::TexturePtr picture;
  // Captures a local by reference, which holds because Fetch stays suspended, with its frame
  // alive, while it awaits each routine.
  auto take = [&picture](cb::TexturePtr t) { picture = std::move(t); };
  // Without useCache the read is skipped, but a successful download still refreshes the stored
  // copy.
  if (useCache) co_await owner.StartRoutine(ReadCache(engine, fileName, take));
  if (!picture) {
    // `downloading` may be empty and is called only when the server is about to be asked; `done`
    // is called unchecked, so it must be set.
    if (downloading) downloading();
    co_await owner.StartRoutine(Download(engine, fileName, take));
  }
  done(std::move(picture));
}

}  // namespace TracingUtilities
