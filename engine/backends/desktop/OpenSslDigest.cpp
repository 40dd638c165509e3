// MD5 and SHA-256 through OpenSSL's EVP digest.
#include "engine/backends/desktop/OpenSslDigest.h"

#include <openssl/evp.h>

namespace cb {

namespace {

// Computes MD5 in one call and SHA-256 as a stream. The stream's ok_ flag is set at construction
// and stays false after the first failed step, so callers learn of a failure only from Finish.
class OpenSslSha256 final : public Sha256Stream {
 public:
  OpenSslSha256() : context_(EVP_MD_CTX_new()) { ok_ = context_ && EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) == 1; }
  ~OpenSslSha256() override { EVP_MD_CTX_free(context_); }
  OpenSslSha256(const OpenSslSha256&) = delete;
  OpenSslSha256& operator=(const OpenSslSha256&) = delete;

  void Add(std::string_view bytes) override {
    // The short circuit keeps a null context from reaching OpenSSL.
    ok_ = ok_ && EVP_DigestUpdate(context_, bytes.data(), bytes.size()) == 1;
  }
  bool Finish(uint8_t digest[32]) override {
    unsigned int size = 0;
    // The digest is valid only when this ends true.
    ok_ = ok_ && EVP_DigestFinal_ex(context_, digest, &size) == 1 && size == 32;
    return ok_;
  }

 private:
  EVP_MD_CTX* context_;
  bool ok_ = false;
};

}  // namespace

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]) {
  unsigned int size = 0;
  return EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) == 1 && size == 16;
}

std::unique_ptr<Sha256Stream> MakeOpenSslSha256() { return std::make_unique<OpenSslSha256>(); }

}  // namespace cb
