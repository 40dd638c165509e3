// Frame time: the engine calls BeginFrame once a frame with what its clock measured.
#include "engine/core/Time.h"

#include <algorithm>

namespace cb {

namespace {
constexpr double kNominalFrame = 1.0 / 60.0;
// A stall (a breakpoint, a window drag, a slow disk) must not make everything jump at once.
constexpr double kLongestFrame = 0.1;
// Weight of the newest frame in the smoothed delta; small enough to hide one slow frame.
constexpr float kSmoothing = 0.2f;
}  // namespace

double RealClock::NextFrameDelta() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return kNominalFrame;
  }
  double delta = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(delta, 0.0, kLongestFrame);
}

void Time::BeginFrame(double delta) {
  ++frameCount_;
  time_ += delta;
  deltaTime_ = static_cast<float>(delta);
  smoothDeltaTime_ = (1.0f - kSmoothing) * smoothDeltaTime_ + kSmoothing * deltaTime_;
}

}  // namespace cb
