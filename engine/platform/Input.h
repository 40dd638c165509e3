// Input state for one frame: touches with ids and phases, the mouse's buttons and position, the
// scroll wheel. Backends feed it during frame step 1; components and the event system read it.
// Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace cb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input final : public EngineService {
 public:
  // Read by the app.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  // Where the child points: the first finger while one is down, else the mouse.
  Vector2 pointerPosition() const { return touches_.empty() ? mousePosition_ : touches_.front().position; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  // Wheel steps this frame; positive is away from the user.
  float mouseScrollDelta() const { return wheel_; }

  // Fed by backends. BeginFrame ages last frame's state: began touches become stationary,
  // ended ones go, the down/up flags and the wheel reset.
  void BeginFrame();
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId);
  void MouseMove(Vector2 position);
  void MouseButton(int button, bool down);
  void Wheel(float delta) { wheel_ += delta; }

 private:
  static bool Valid(int button) { return button >= 0 && button < 3; }
  Touch* FindTouch(int fingerId);
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  bool held_[3] = {}, down_[3] = {}, up_[3] = {};
  float wheel_ = 0;
};

Input* GetInput(const Engine& engine);

}  // namespace cb
