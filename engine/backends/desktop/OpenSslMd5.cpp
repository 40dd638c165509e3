// MD5 through OpenSSL's EVP digest.
#include "engine/backends/desktop/OpenSslMd5.h"

#include <openssl/evp.h>

namespace cb {

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]) {
  unsigned int size = 0;
  return EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) == 1 && size == 16;
}

}  // namespace cb
