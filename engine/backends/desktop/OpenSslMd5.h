// MD5 through OpenSSL's EVP digest, the desktop's CoreParts::md5.
#pragma once

#include <cstdint>
#include <string_view>

namespace cb {

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]);

}  // namespace cb
