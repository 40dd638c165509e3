// A component that plays clips on the platform's sound output: stop, set the clip, play once.
// Its object belongs to a scene like any other, so a scene change takes it away.
#pragma once

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"

namespace cb {

class AudioSource final : public Component {
 public:
  SoundClipPtr clip;
  void Stop();
  void Play();
};

}  // namespace cb
