// The desktop's parts, set once however often they are asked for, so that no thread ever sees
// them change.
#include "engine/backends/desktop/DesktopParts.h"

#include <mutex>

#include "engine/backends/desktop/CurlTransport.h"
#include "engine/backends/desktop/FreeTypeFace.h"
#include "engine/backends/desktop/OpenSslDigest.h"
#include "engine/backends/desktop/SpngCodec.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "engine/core/CoreParts.h"
#include "engine/render/RenderParts.h"

namespace cb {

void UseDesktopParts() {
  static std::once_flag once;
  std::call_once(once, [] {
    CoreParts core;
    core.makePreferenceStore = &SqlitePreferenceStore::Make;
    core.makeWebTransport = &CurlTransport::Make;
    core.md5 = &OpenSslMd5;
    core.makeSha256 = &MakeOpenSslSha256;
    UseCoreParts(core);
    RenderParts render;
    render.png = &SpngCodec::Instance();
    render.loadFont = &FreeTypeFace::Load;
    UseRenderParts(render);
  });
}

}  // namespace cb
