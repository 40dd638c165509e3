// The download cache: pictures fetched from the promotion server, kept in the temporary cache
// folder's "Cache/" under the MD5 of their file name (not of the address, so a new server keeps
// the cache). The folder may vanish at any time; a missing file is a miss. Also the two fetches
// every promotion picture goes through: the cache read and the download that fills the cache.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace TracingUtilities {

// The cache folder, ending in '/'.
std::string filePath(const cb::Engine& engine);
std::string CreateMD5(const std::string& input);
// Stores `bytes` under the digest of `url`; logs "Faild Saving" and writes nothing when empty or
// when the write fails. A folder that cannot be made is said once a run.
void CreateCasheFile(cb::Engine& engine, const std::string& url, const std::vector<uint8_t>& bytes);

// The cached picture of `fileName`, or null on any failure (a miss), after a short random wait
// that spreads the reads of many tiles.
cb::Routine ReadCache(cb::Engine& engine, std::string fileName, std::function<void(cb::TexturePtr)> done);
// Downloads "Content/Cross Promo/" + fileName from the promotion server and stores it in the
// cache; calls back with the picture, or null when the download failed.
cb::Routine Download(cb::Engine& engine, std::string fileName, std::function<void(cb::TexturePtr)> done);

// The picture from the cache (unless `useCache` is off), else from the server, which keeps it in
// the cache; `downloading` (when given) runs as a download starts. Runs as `owner`'s routine.
cb::Routine Fetch(cb::Component& owner, std::string fileName, bool useCache, std::function<void()> downloading,
                  std::function<void(cb::TexturePtr)> done);

// Promotion pictures are small icons; anything bigger is refused before it is decoded.
inline constexpr int kMaxPromoSide = 2048;
inline constexpr float kDownloadTimeout = 5.0f;

}  // namespace TracingUtilities
