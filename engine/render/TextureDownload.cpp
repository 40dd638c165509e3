// The texture decoder hung on a web request: PNG bytes in, a texture in the request's payload.
#include "engine/render/TextureDownload.h"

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
                                       size_t maxBytes) {
  std::string name = NameFromUrl(url);
  // The decoder runs when the body arrives, after this function may have returned, so it holds its
  // own copies of name and maxSide.
  return requests.Get(url, timeout, [name, maxSide](WebRequest& request, std::string& error) {
    PngDecodeResult decoded = DecodePng(request.data(), name, maxSide);
    if (!decoded) {
      error = "not a readable picture: " + decoded.error;
      return false;
    }
    request.payload = decoded.texture;
    return true;
  }, maxBytes);
}

TexturePtr DownloadedTexture(const WebRequest& request) {
  if (request.result() != WebResult::Success || !request.payload) return nullptr;
  // The cast is unchecked: the request must be one started by GetTexture, whose decoder stores a
  // texture here.
  return std::static_pointer_cast<Texture>(request.payload);
}

}  // namespace cb
