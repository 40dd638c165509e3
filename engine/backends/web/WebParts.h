// The browser's pieces behind the engine's outside-facing interfaces: preferences in IndexedDB,
// web requests through fetch, PNG through stb_image and stb_image_write, text through
// stb_truetype, MD5 through Debian's JavaScript MD5.
#pragma once

#include <cstdint>
#include <string_view>

namespace cb {

// Sets the program's CoreParts and RenderParts to the browser's.
void UseWebParts();

bool WebMd5(std::string_view bytes, uint8_t digest[16]);

}  // namespace cb
