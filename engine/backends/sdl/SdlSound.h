// Sound through SDL2_mixer on one channel: a new sound cuts the one before. Clips are decoded
// when loaded (WAV and Ogg). Every play is also traced, so a windowed run's trace matches a
// headless one.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace cb {

// Opens the sound device; null (and `error` set) when there is none.
std::unique_ptr<SoundOutput> OpenSdlSound(Engine& engine, std::string& error);

}  // namespace cb
