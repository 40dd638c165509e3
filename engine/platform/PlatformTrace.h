// The trace lines that platform facilities write (link, analytics, gallery, share, notification),
// one JSON object each with fixed field names that tests and scripts read. Every backend
// writes through these, so a headless run and a windowed one trace the same things alike.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace cb {

class Trace;

namespace platform_trace {

void Sound(Trace& trace, const std::string& clip, int id);
void Link(Trace& trace, const std::string& url);
void Analytics(Trace& trace, const std::string& name, const std::string& param, const std::string& value);
void Gallery(Trace& trace, const std::string& album, const std::string& name, const std::string& path);
void Share(Trace& trace, const std::string& path, const std::string& title);
void Notification(Trace& trace, double delaySeconds, const std::string& title, const std::string& text);
void NotificationsCancelled(Trace& trace);
// Screen pixels, rounded to hundredths so that layout arithmetic does not show as noise; with
// the point a tap on it presses ("tapX", "tapY") when a finger can reach it.
void ScreenRect(Trace& trace, const std::string& name, Rect rect, std::optional<Vector2> tap = std::nullopt);
void Capture(Trace& trace, const std::string& file);
// One object of the scene graph: its path from the root, screen rectangle and visibility, whether
// a finger can press it (`taps`) and whether it clips what lies under it to its rectangle (`clips`).
void Object(Trace& trace, const std::string& path, Rect rect, bool visible, bool taps, bool clips);

}  // namespace platform_trace
}  // namespace cb
