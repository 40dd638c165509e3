// The MD5 digest through OpenSSL's EVP interface.
#include <openssl/evp.h>

#include <algorithm>

#include "engine/core/Md5.h"

namespace cb {

std::optional<Md5Bytes> Md5Digest(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1 || size != 16) return std::nullopt;
  Md5Bytes out;
  std::copy(digest, digest + 16, out.begin());
  return out;
}

}  // namespace cb
