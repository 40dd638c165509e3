// The program's render parts: set once at start, read after.
#include "engine/render/RenderParts.h"

namespace cb {

namespace {

RenderParts& Parts() {
  static RenderParts parts;
  return parts;
}

}  // namespace

void UseRenderParts(const RenderParts& parts) { Parts() = parts; }

const RenderParts& UsedRenderParts() { return Parts(); }

}  // namespace cb
