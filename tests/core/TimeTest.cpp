/*
 * Feeds frame lengths into app time and checks the totals and smoothing that follow, then checks a
 * wall clock that runs on either app time or real time. Time moves when BeginFrame is given a
 * delta, so most tests need no waiting. The one sleep makes a real stall for the real clock to cut
 * short.
 */
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <thread>

namespace cb {

TEST(TimeTest, FramesCountFromOneAndAccumulateTime) {
  Time time;
  FixedClock clock;
  EXPECT_EQ(time.frameCount(), 0);
  for (int i = 0; i < 60; ++i) time.BeginFrame(clock.NextFrameDelta());
  EXPECT_EQ(time.frameCount(), 60);
  EXPECT_NEAR(time.time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(time.deltaTime(), 1.0f / 60.0f);
}

TEST(TimeTest, SmoothedDeltaFollowsSlowlyAndSettles) {
  Time time;
  time.BeginFrame(0.1);
  EXPECT_FLOAT_EQ(time.deltaTime(), 0.1f);
  // One long frame moves the smoothed value only part of the way.
  EXPECT_GT(time.smoothDeltaTime(), 1.0f / 60.0f);
  EXPECT_LT(time.smoothDeltaTime(), 0.05f);
  for (int i = 0; i < 100; ++i) time.BeginFrame(0.02);
  EXPECT_NEAR(time.smoothDeltaTime(), 0.02f, 1e-4f);
}

TEST(TimeTest, RealClockStartsWithOneFrameAndClampsStalls) {
  RealClock clock;
  EXPECT_DOUBLE_EQ(clock.NextFrameDelta(), 1.0 / 60.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // The sleep of at least 0.15 s is over the cap, so exactly 0.1 comes back.
  EXPECT_DOUBLE_EQ(clock.NextFrameDelta(), 0.1);
  EXPECT_GE(clock.NextFrameDelta(), 0.0);
}

}  // namespace cb

TEST(WallClock, ParsesLocalTimesAndRefusesAnythingElse) {
  std::optional<int64_t> when = cb::WallClock::ParseLocal("2030-05-01T10:00:00");
  ASSERT_TRUE(when);
  cb::LocalTime local = cb::WallClock::Local(*when);
  EXPECT_EQ(local.year, 2030);
  EXPECT_EQ(local.month, 5);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 10);
  // Impossible values such as 31 February or hour 24 must be refused, not rolled over into the
  // next day as mktime would do.
  for (const char* bad : {"", "2030-05-01", "2030-05-01 10:00:00", "2030-13-01T10:00:00", "2030-02-31T10:00:00",
                          "2030-05-01T24:00:00", "20x0-05-01T10:00:00", "2030-05-01T10:00:00Z"})
    EXPECT_FALSE(cb::WallClock::ParseLocal(bad)) << bad;
}

TEST(WallClock, AFixedStartAdvancesWithAppTime) {
  cb::Time time;
  cb::WallClock clock(time);
  clock.SetFixed(1000);
  EXPECT_EQ(clock.Now(), 1000);
  for (int i = 0; i < 150; ++i) time.BeginFrame(1.0 / 60.0);
  // 150 frames of 1/60 s make 2.5 s, and the fraction is dropped: 1000 + 2 = 1002.
  EXPECT_EQ(clock.Now(), 1002);
  clock.SetReal();
  EXPECT_GT(clock.Now(), 1'700'000'000);
}
