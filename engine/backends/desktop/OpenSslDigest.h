// MD5 and SHA-256 through OpenSSL's EVP digest, the desktop's CoreParts::md5 and ::sha256.
#pragma once

#include <cstdint>
#include <string_view>

namespace cb {

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]);
bool OpenSslSha256(std::string_view bytes, uint8_t digest[32]);

}  // namespace cb
