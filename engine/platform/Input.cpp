// Input state bookkeeping between frames.
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace cb {

// Must run before the frame's events are fed: afterwards it would erase new Ended touches and
// clear button flags before anyone read them.
void Input::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  wheel_ = 0;
}

// The result points into touches_, so adding or erasing touches can invalidate it.
Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::TouchDown(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) {
    touches_.push_back({});
    t = &touches_.back();
  }
  *t = Touch{fingerId, position, {}, TouchPhase::Began};
}

void Input::TouchMove(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  // Moves within one frame add up: x going 10 to 14 to 20 gives 4 + 6 = 10.
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // A touch that starts and moves in one frame stays Began, so its start is still seen.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId) {
  if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Ended;
}

void Input::MouseMove(Vector2 position) { mousePosition_ = position; }

void Input::MouseButton(int button, bool down) {
  if (!Valid(button)) return;
  // Only a change from held_ counts, so a repeated down event is no second press.
  if (down && !held_[button]) down_[button] = true;
  if (!down && held_[button]) up_[button] = true;
  held_[button] = down;
}

Input* GetInput(const Engine& engine) { return engine.GetService<Input>(); }

}  // namespace cb
