// Trace lines of the platform facilities.
#include "engine/platform/PlatformTrace.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Trace.h"

namespace cb::platform_trace {

namespace {
double Hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
}  // namespace

void Sound(Trace& trace, const std::string& clip, int id) {
  // The id goes out unchecked, so the -1 that a SoundClip starts with is written like any other.
  trace.Write({{"event", "sound"}, {"clip", clip}, {"id", id}});
}

void Link(Trace& trace, const std::string& url) { trace.Write({{"event", "link"}, {"url", url}}); }

void Analytics(Trace& trace, const std::string& name, const std::string& param, const std::string& value) {
  trace.Write({{"event", "analytics"}, {"name", name}, {"param", param}, {"value", value}});
}

void Gallery(Trace& trace, const std::string& album, const std::string& name, const std::string& path) {
  trace.Write({{"event", "gallery"}, {"album", album}, {"name", name}, {"path", path}});
}

void Share(Trace& trace, const std::string& path, const std::string& title) {
  trace.Write({{"event", "share"}, {"path", path}, {"title", title}});
}

void Notification(Trace& trace, double delaySeconds, const std::string& title, const std::string& text) {
  // The delay is written as given, without the rounding that rectangles get.
  trace.Write({{"event", "notification"}, {"delay", delaySeconds}, {"title", title}, {"text", text}});
}

void NotificationsCancelled(Trace& trace) { trace.Write({{"event", "notifications-cancelled"}}); }

void ScreenRect(Trace& trace, const std::string& name, Rect rect, std::optional<Vector2> tap) {
  // Built as a named value, so that the tap can join the same line before the single Write.
  nlohmann::json line = {{"event", "rect"},
                         {"name", name},
                         {"x", Hundredths(rect.x)},
                         {"y", Hundredths(rect.y)},
                         {"w", Hundredths(rect.width)},
                         {"h", Hundredths(rect.height)}};
  // Without a tap both keys are left out rather than written as 0, which would read as a real
  // point in the corner.
  if (tap) {
    line["tapX"] = Hundredths(tap->x);
    line["tapY"] = Hundredths(tap->y);
  }
  trace.Write(line);
}

void Capture(Trace& trace, const std::string& file) { trace.Write({{"event", "capture"}, {"file", file}}); }

void Object(Trace& trace, const std::string& path, Rect rect, bool visible, bool taps, bool clips) {
  // Position and size are rounded separately, so x + w can miss the rounded right edge by a
  // hundredth: 0.375 and 0.375 give 0.38 + 0.38 = 0.76, not 0.75.
  trace.Write({{"event", "object"},
               {"path", path},
               {"x", Hundredths(rect.x)},
               {"y", Hundredths(rect.y)},
               {"w", Hundredths(rect.width)},
               {"h", Hundredths(rect.height)},
               {"visible", visible},
               {"taps", taps},
               {"clips", clips}});
}

}  // namespace cb::platform_trace
