// MD5 and SHA-256 through OpenSSL's EVP digest.
#include "engine/backends/desktop/OpenSslDigest.h"

#include <openssl/evp.h>

namespace cb {

namespace {

bool Digest(const EVP_MD* type, std::string_view bytes, uint8_t* digest, unsigned int expected) {
  unsigned int size = 0;
  return EVP_Digest(bytes.data(), bytes.size(), digest, &size, type, nullptr) == 1 && size == expected;
}

}  // namespace

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]) { return Digest(EVP_md5(), bytes, digest, 16); }

bool OpenSslSha256(std::string_view bytes, uint8_t digest[32]) { return Digest(EVP_sha256(), bytes, digest, 32); }

}  // namespace cb
