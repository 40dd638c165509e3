// Frame time. A clock says how long the frame that just ended took: the fixed clock always says
// 1/60 s (headless runs and tests, so they repeat exactly), the real clock reads the machine's
// steady clock. Time keeps the values components read during a frame.
#pragma once

#include <chrono>
#include <cstdint>

namespace cb {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call gives one nominal frame).
  virtual double NextFrameDelta() = 0;
  virtual bool IsFixed() const = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextFrameDelta() override { return step_; }
  bool IsFixed() const override { return true; }

 private:
  double step_;
};

class RealClock final : public Clock {
 public:
  double NextFrameDelta() override;
  bool IsFixed() const override { return false; }

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

class Time {
 public:
  // Seconds the current frame covers, smoothed over recent frames, and since the engine started.
  float deltaTime() const { return deltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  double time() const { return time_; }
  int64_t frameCount() const { return frameCount_; }

  // Called by the engine once at the start of each frame.
  void BeginFrame(double delta);

 private:
  float deltaTime_ = 1.0f / 60.0f;
  float smoothDeltaTime_ = 1.0f / 60.0f;
  double time_ = 0;
  int64_t frameCount_ = 0;
};

}  // namespace cb
