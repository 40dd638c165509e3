// The bridge's calls, each a few lines of JavaScript on the worker's `Crayonbox` object (pre.js).
#include "engine/backends/web/WebBridge.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, cb_take_events, (float* out, int max), {
  return Crayonbox.takeEvents(HEAPF32, out >> 2, max);
});
EM_JS(void, cb_put_rows, (const uint8_t* pixels, int width, int height, int top, int bottom), {
  Crayonbox.putRows(pixels, width, height, top, bottom);
});
// The strings are decoded and the bytes copied out with slice, not viewed with subarray, so what
// is posted stays valid after the caller frees or reuses its buffers.
EM_JS(void, cb_post, (const char* kind, const char* a, const char* b, const uint8_t* bytes, int size, int number), {
  Crayonbox.post(UTF8ToString(kind), UTF8ToString(a), UTF8ToString(b), HEAPU8.slice(bytes, bytes + size), number);
});
// The length check adds one for the closing zero, so a capacity of 2048 takes at most 2047 bytes
// of UTF-8. A longer address returns -1 with nothing written, rather than being cut short.
EM_JS(int, cb_content_url, (const char* path, char* out, int capacity), {
  var url = Crayonbox.contentUrl(UTF8ToString(path));
  if (lengthBytesUTF8(url) + 1 > capacity) return -1;
  stringToUTF8(url, out, capacity);
  return 0;
});
// clang-format on

void Post(const char* kind, const std::string& a, const std::string& b = {}, const std::vector<uint8_t>& bytes = {},
          int number = 0) {
  cb_post(kind, a.c_str(), b.c_str(), bytes.data(), static_cast<int>(bytes.size()), number);
}

}  // namespace

namespace cb::web {

std::vector<PageEvent> TakePageEvents(size_t max) {
  // Each event crosses as four floats: kind, pointer, u, v. A max of 64 makes room for 256 floats,
  // and event 2 is read from raw[8] to raw[11].
  std::vector<float> raw(max * 4);
  int count = cb_take_events(raw.data(), static_cast<int>(max));
  std::vector<PageEvent> events(count);
  for (int i = 0; i < count; ++i) {
    const float* e = &raw[i * 4];
    events[i] = {static_cast<PageEvent::Kind>(static_cast<int>(e[0])), static_cast<int64_t>(e[1]), e[2], e[3]};
  }
  return events;
}

void PutRows(const uint8_t* pixels, int width, int height, int top, int bottom) {
  cb_put_rows(pixels, width, height, top, bottom);
}

void OpenLinkInNewTab(const std::string& url) { Post("link", url); }
// The handle travels as the message's number; PlayClip sends the same one later to name this clip.
void LoadClip(int handle, const std::string& url) { Post("clip", url, {}, {}, handle); }
void PlayClip(int handle) { Post("play", {}, {}, {}, handle); }
void StopSound() { Post("stop", {}); }
void OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) { Post("download", name, {}, bytes); }
void OfferShare(const std::string& name, const std::string& title, const std::vector<uint8_t>& bytes) {
  Post("share", name, title, bytes);
}

std::string ContentUrl(const std::string& path) {
  char url[2048];
  // An address too long for the buffer gives the same empty answer as a path outside the content
  // folder, so callers cannot tell the two apart.
  if (cb_content_url(path.c_str(), url, sizeof url) != 0) return {};
  return url;
}

}  // namespace cb::web
