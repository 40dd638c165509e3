// The MD5 digest in the browser: the well-kept JavaScript MD5 that Debian packages
// (node-blueimp-md5, linked into the worker), since OpenSSL is not to be had there. It hashes
// text: the bytes are read as UTF-8, which the cache names (ASCII) always are; other bytes give
// no digest. The desktop tests hold it to OpenSSL's answers.
#include <emscripten.h>

#include "engine/backends/web/WebParts.h"

namespace {

// clang-format off
EM_JS(int, cb_md5, (const char* bytes, int size, uint8_t* out), {
  var text;
  try {
    text = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(HEAPU8.subarray(bytes, bytes + size));
  } catch (e) {
    return 0;
  }
  var raw = md5(text, null, true);
  for (var i = 0; i < 16; i++) HEAPU8[out + i] = raw.charCodeAt(i);
  return 1;
});
// clang-format on

}  // namespace

namespace cb {

bool WebMd5(std::string_view bytes, uint8_t digest[16]) {
  return cb_md5(bytes.data(), static_cast<int>(bytes.size()), digest) != 0;
}

}  // namespace cb
