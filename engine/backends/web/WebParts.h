// The browser's pieces behind the engine's outside-facing interfaces: preferences in IndexedDB,
// web requests through fetch, PNG through stb_image and stb_image_write, text through
// stb_truetype, MD5 and SHA-256 through Debian's JavaScript digests (WebDigest.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace cb {

class Sha256Stream;

// Sets the program's CoreParts and RenderParts to the browser's.
void UseWebParts();

bool WebMd5(std::string_view bytes, uint8_t digest[16]);
std::unique_ptr<Sha256Stream> MakeWebSha256();

}  // namespace cb
