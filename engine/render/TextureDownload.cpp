// The texture decoder hung on a web request: PNG bytes in, a texture in the request's payload.
#include "engine/render/TextureDownload.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Png.h"

namespace cb {

namespace {

std::string NameFromUrl(const std::string& url) {
  std::string name = url;
  if (auto q = name.find_first_of("?#"); q != std::string::npos) name.resize(q);
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace

std::shared_ptr<WebRequest> GetTexture(WebRequests& requests, const std::string& url, float timeout, int maxSide,
                                       size_t maxBytes, Vector2Int shownSize) {
  std::string name = NameFromUrl(url);
  // Decoded where it was read (a file's own thread), never on the main thread for a file.
  WebRequest::BodyDecoder decode = [name, maxSide, shownSize](const std::vector<uint8_t>& body, std::string& error) {
    PngDecodeResult decoded = DecodePng(body, name, maxSide);
    if (!decoded) {
      error = "not a readable picture: " + decoded.error;
      return std::shared_ptr<void>();
    }
    TexturePtr texture = decoded.texture;
    if (shownSize.x > 0 && shownSize.y > 0 && texture->width() > 0 && texture->height() > 0) {
      const double scale = std::min(static_cast<double>(shownSize.x) / texture->width(),
                                    static_cast<double>(shownSize.y) / texture->height());
      const int w = std::clamp(static_cast<int>(std::lround(texture->width() * scale)), 1, shownSize.x);
      const int h = std::clamp(static_cast<int>(std::lround(texture->height() * scale)), 1, shownSize.y);
      texture = ResizedCopy(texture, w, h);
    }
    return std::shared_ptr<void>(texture);
  };
  return requests.GetDecoded(url, timeout, std::move(decode), maxBytes);
}

TexturePtr DownloadedTexture(const WebRequest& request) {
  if (request.result() != WebResult::Success || !request.payload) return nullptr;
  return std::static_pointer_cast<Texture>(request.payload);
}

}  // namespace cb
