/*
 * Plays through the engine's platform sound output, which needs its clip set before PlayOnce.
 */
#include "engine/platform/AudioSource.h"

#include "engine/core/Engine.h"

namespace cb {

void AudioSource::Stop() { GetPlatform(engine()).sound().Stop(); }

void AudioSource::Play() {
  SoundOutput& out = GetPlatform(engine()).sound();
  out.SetClip(clip);
  out.PlayOnce();
}

}  // namespace cb
