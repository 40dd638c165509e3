// SHA-256 through OpenSSL's EVP interface, fed piece by piece.
#include "engine/core/Digest.h"

#include <openssl/evp.h>

#include <memory>

namespace cb {

std::string Sha256Hex(std::initializer_list<std::string_view> pieces) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return "";
  for (std::string_view piece : pieces)
    if (EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) != 1) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) return "";
  return HexDigits(digest, size);
}

std::string HexDigits(const unsigned char* bytes, size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace cb
