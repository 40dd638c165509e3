/*
 * Turns epoch seconds into local calendar fields and back, and tells the current time from the
 * system clock or, once SetFixed has run, from a stored start plus elapsed app time. Now reads
 * whichever source is active. ParseLocal checks the text's shape, then field ranges, then the
 * calendar itself through mktime.
 */
#include "engine/core/WallClock.h"

#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Time.h"

namespace cb {

int64_t WallClock::Now() const {
  // Counts whole seconds: fixed at 1000 when app time was 2.5, an app time of 4.4 gives 1000 +
  // floor(1.9) = 1001.
  if (fixed_) return fixed_->start + static_cast<int64_t>(std::floor(time_.time() - fixed_->appTimeAtStart));
  return static_cast<int64_t>(std::time(nullptr));
}

LocalTime WallClock::Local(int64_t epochSeconds) {
  std::time_t when = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void WallClock::SetFixed(int64_t epochSeconds) { fixed_ = Fixed{epochSeconds, time_.time()}; }

std::optional<int64_t> WallClock::ParseLocal(std::string_view text) {
  // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return std::nullopt;
  for (size_t i = 0; i < shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t count) { return std::stoi(std::string(text.substr(at, count))); };
  std::tm local{};
  local.tm_year = number(0, 4) - 1900;
  local.tm_mon = number(5, 2) - 1;
  local.tm_mday = number(8, 2);
  local.tm_hour = number(11, 2);
  local.tm_min = number(14, 2);
  local.tm_sec = number(17, 2);
  // A negative value makes mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  // Month 00 is -1 here and passes; mktime turns it into December, so the month comparison below
  // rejects it.
  if (local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 || local.tm_min > 59 ||
      local.tm_sec > 60)
    return std::nullopt;
  // mktime normalises its argument in place, so the parsed fields are kept apart for comparison.
  std::tm check = local;
  std::time_t when = std::mktime(&check);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime rolls 31 February into March: such a date is not a date.
  if (check.tm_mday != local.tm_mday || check.tm_mon != local.tm_mon) return std::nullopt;
  return static_cast<int64_t>(when);
}

}  // namespace cb
