// The core's pieces that stand on an outside library, as this program makes them: its preference
// stores, its web transport and its MD5 and SHA-256 digests (SQLite, curl and OpenSSL on the
// desktop: engine/backends/desktop/DesktopParts.h; the browser has its own). The program sets them once,
// before its first Engine and before any thread starts: main/ from the backend it runs, the test,
// benchmark and fuzz programs from the desktop's. An engine takes its own store or transport from
// its options instead when they bring one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace cb {

class Log;
class PreferenceStore;
class Sha256Stream;
class WebTransport;

struct CoreParts {
  std::unique_ptr<PreferenceStore> (*makePreferenceStore)(Log& log) = nullptr;
  std::unique_ptr<WebTransport> (*makeWebTransport)(Log& log) = nullptr;
  // The 16 bytes of the MD5 digest of `bytes`; false when it could not be made.
  bool (*md5)(std::string_view bytes, uint8_t digest[16]) = nullptr;
  // A new SHA-256 digest, fed its bytes a piece at a time (engine/core/Digest.h); null when
  // none can be made.
  std::unique_ptr<Sha256Stream> (*makeSha256)() = nullptr;
};

void UseCoreParts(const CoreParts& parts);
// What UseCoreParts set (all null before it).
const CoreParts& UsedCoreParts();

}  // namespace cb
