// The program's core parts: set once at start, read by every engine after.
#include "engine/core/CoreParts.h"

namespace cb {

namespace {

CoreParts& Parts() {
  static CoreParts parts;
  return parts;
}

}  // namespace

void UseCoreParts(const CoreParts& parts) { Parts() = parts; }

const CoreParts& UsedCoreParts() { return Parts(); }

}  // namespace cb
