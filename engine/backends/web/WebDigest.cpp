// The digests in the browser, where OpenSSL is not to be had: the well-kept JavaScript ones that
// Debian packages, linked into the worker (node-blueimp-md5 for MD5, node-sha.js for SHA-256).
// Both answer at once, as the engine's digests do. The web tests hold them to OpenSSL's answers.
#include <emscripten.h>

#include "engine/backends/web/WebParts.h"

#include "engine/core/Digest.h"

namespace {

// clang-format off
// MD5 hashes text: the bytes are read as UTF-8, which the cache names (ASCII) always are; other
// bytes give no digest.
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
EM_JS(int, cb_sha256_begin, (), { return crayonboxSha256.begin(); });
EM_JS(void, cb_sha256_add, (int id, const char* bytes, int size), {
  crayonboxSha256.add(id, HEAPU8.subarray(bytes, bytes + size));
});
EM_JS(void, cb_sha256_finish, (int id, uint8_t* out), { HEAPU8.set(crayonboxSha256.finish(id), out); });
EM_JS(void, cb_sha256_forget, (int id), { crayonboxSha256.forget(id); });
// clang-format on

class WebSha256 final : public cb::Sha256Stream {
 public:
  WebSha256() : id_(cb_sha256_begin()) {}
  ~WebSha256() override {
    if (id_) cb_sha256_forget(id_);
  }
  WebSha256(const WebSha256&) = delete;
  WebSha256& operator=(const WebSha256&) = delete;

  void Add(std::string_view bytes) override {
    if (id_) cb_sha256_add(id_, bytes.data(), static_cast<int>(bytes.size()));
  }
  bool Finish(uint8_t digest[32]) override {
    if (!id_) return false;
    cb_sha256_finish(id_, digest);
    id_ = 0;
    return true;
  }

 private:
  int id_;
};

}  // namespace

namespace cb {

bool WebMd5(std::string_view bytes, uint8_t digest[16]) {
  return cb_md5(bytes.data(), static_cast<int>(bytes.size()), digest) != 0;
}

std::unique_ptr<Sha256Stream> MakeWebSha256() { return std::make_unique<WebSha256>(); }

}  // namespace cb
