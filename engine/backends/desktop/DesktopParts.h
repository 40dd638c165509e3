// The desktop's pieces behind the engine's outside-facing interfaces: preferences in SQLite, web
// requests through curl, PNG through libspng, text through FreeType, MD5 through OpenSSL. Both
// desktop backends run on them; the test, benchmark and fuzz programs set them at start too.
#pragma once

namespace cb {

// Sets the program's CoreParts and RenderParts to the desktop's; a second call changes nothing.
void UseDesktopParts();

}  // namespace cb
