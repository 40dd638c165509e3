// The browser's parts, set once at start (the browser build has no other threads).
#include "engine/backends/web/WebParts.h"

#include "engine/backends/web/FetchTransport.h"
#include "engine/backends/web/StbCodec.h"
#include "engine/backends/web/StbFontFace.h"
#include "engine/backends/web/WebPreferenceStore.h"
#include "engine/core/CoreParts.h"
#include "engine/render/RenderParts.h"

namespace cb {

void UseWebParts() {
  CoreParts core;
  core.makePreferenceStore = &WebPreferenceStore::Make;
  core.makeWebTransport = &FetchTransport::Make;
  core.md5 = &WebMd5;
  core.makeSha256 = &MakeWebSha256;
  UseCoreParts(core);
  RenderParts render;
  render.png = &StbCodec::Instance();
  render.loadFont = &LoadStbFontFace;
  UseRenderParts(render);
}

}  // namespace cb
