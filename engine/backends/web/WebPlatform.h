// The platform's parts that the browser has in its own way: links in a new tab, the share sheet
// (a download where the browser cannot share a picture) and sound through WebAudio.
#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace cb {

std::unique_ptr<LinkOpener> MakeWebLinks(Engine& engine);
std::unique_ptr<ShareSheet> MakeWebShareSheet(Engine& engine);
// One source, a new sound cutting the one before, as on the desktop; plays are traced.
std::unique_ptr<SoundOutput> MakeWebSound(Engine& engine);

}  // namespace cb
