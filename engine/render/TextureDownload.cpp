// The texture decoder hung on a web request: PNG bytes in, a texture in the request's payload.
#include "engine/render/TextureDownload.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Png.h"

namespace cb {

namespace {

// Cuts the query or fragment first, so a slash or dot inside it can't be mistaken for part of the
// path, then the folders, then the last extension: "art/cat.v2.png?s=1/2" gives "cat.v2".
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
    // The size it is shown at, fitted whole: a picture much bigger than that is shrunk by the
    // whole factor that fits as it is read, then stretched the rest of the way (ResizedCopy).
    int width = 0, height = 0, w = 0, h = 0, factor = 1;
    if (shownSize.x > 0 && shownSize.y > 0 && PngSize(body, width, height)) {
      const double scale = std::min(static_cast<double>(shownSize.x) / width, static_cast<double>(shownSize.y) / height);
      w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, shownSize.x);
      h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, shownSize.y);
      factor = std::min(width / w, height / h);
    }
    PngDecodeResult decoded = DecodePngShrunk(body, name, maxSide, factor);
    if (!decoded) {
      error = "not a readable picture: " + decoded.error;
      return std::shared_ptr<void>();
    }
    TexturePtr texture = decoded.texture;
    if (w > 0 && h > 0) texture = ResizedCopy(texture, w, h);
    return std::shared_ptr<void>(texture);
  };
  return requests.GetDecoded(url, timeout, std::move(decode), maxBytes);
}

TexturePtr DownloadedTexture(const WebRequest& request) {
  if (request.result() != WebResult::Success || !request.payload) return nullptr;
  // The cast is unchecked: the request must be one started by GetTexture, whose decoder stores a
  // texture here.
  return std::static_pointer_cast<Texture>(request.payload);
}

}  // namespace cb
