// Wall time and the local calendar. The app never reads the machine's clock itself: file names,
// the parental gate's year and reminders ask this service, so a run started with a fixed time
// (tests, `--clock`) repeats exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cb {

class Time;

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class WallClock {
 public:
  explicit WallClock(const Time& time) : time_(time) {}

  // Seconds since the epoch. Once fixed, the clock starts at that moment and advances with app
  // time, so headless runs of fixed frames see the same times every run.
  int64_t Now() const;
  // The local calendar date and time of Now(), or of any moment.
  LocalTime Local() const { return Local(Now()); }
  static LocalTime Local(int64_t epochSeconds);

  // Starts the clock at a fixed moment (counted from the app time of this call).
  void SetFixed(int64_t epochSeconds);
  void SetReal() { fixed_.reset(); }
  bool IsFixed() const { return fixed_.has_value(); }

  // "YYYY-MM-DDTHH:MM:SS" in local time; nothing for anything else.
  static std::optional<int64_t> ParseLocal(std::string_view text);

 private:
  const Time& time_;
  struct Fixed {
    int64_t start;
    double appTimeAtStart;
  };
  std::optional<Fixed> fixed_;
};

}  // namespace cb
