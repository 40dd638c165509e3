// MD5 and SHA-256 through OpenSSL's EVP digest, the desktop's CoreParts::md5 and ::makeSha256.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Digest.h"

namespace cb {

bool OpenSslMd5(std::string_view bytes, uint8_t digest[16]);
std::unique_ptr<Sha256Stream> MakeOpenSslSha256();

}  // namespace cb
