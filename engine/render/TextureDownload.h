// Textures fetched through the engine's web requests (http, https or file://): the body is
// decoded as a PNG when it arrives, and a body that is not one turns the request's result into
// DataProcessingError.
#pragma once

#include <memory>
#include <string>

#include "engine/core/WebRequest.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace cb {

// Starts the download; the texture is named after the address's file name without extension.
// A picture over `maxSide` pixels a side is refused from its header, before it is decoded, and a
// body over `maxBytes` is refused as it arrives. A file is decoded on the thread that reads it.
// With a `shownSize`, the picture comes at the size it is shown at: as large as fits in that box
// at its own proportions, made there too, so no frame samples it again and no larger copy is kept.
std::shared_ptr<WebRequest> GetTexture(WebRequests& requests, const std::string& url, float timeout = 0,
                                       int maxSide = kMaxPngSide, size_t maxBytes = request_limits::kArtwork,
                                       Vector2Int shownSize = {});
// The decoded texture of a finished, successful texture request; null otherwise.
TexturePtr DownloadedTexture(const WebRequest& request);

}  // namespace cb
