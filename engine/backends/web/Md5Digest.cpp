// The MD5 digest in the browser: the well-kept JavaScript MD5 that Debian packages
// (node-blueimp-md5, linked into the worker), since OpenSSL is not to be had there. It hashes
// text: the bytes are read as UTF-8, which the cache names (ASCII) always are; other bytes give
// no digest. The desktop tests hold it to OpenSSL's answers.
#include <emscripten.h>

#include "engine/core/Md5.h"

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

std::optional<Md5Bytes> Md5Digest(std::string_view bytes) {
  Md5Bytes digest{};
  if (!cb_md5(bytes.data(), static_cast<int>(bytes.size()), digest.data())) return std::nullopt;
  return digest;
}

}  // namespace cb
