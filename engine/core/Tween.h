// Tweens: values animated over time towards an end value, with a delay, an easing curve and a
// completion callback. A tween belongs to a target object and a property; a new tween of the
// same target and property replaces the running one, and a tween whose target is destroyed
// stops silently. Layers above add their own properties (anchored positions, fill amounts,
// scroll positions, colours of images) through the generic To().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

class Object;
class Transform;
class Random;
struct ObjectLife;

enum class Ease { OutQuad, Linear, OutBack, Flash, InOutQuad };

// The eased fraction for t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

enum class TweenProperty {
  Position, LocalPosition,
  AnchoredPosition, AnchoredPositionX, AnchoredPositionY,
  Scale, RotationZ, Color, Alpha, FillAmount, ScrollVertical, Shake, Custom,
};

// Keep a tween past this frame with shared_from_this(); a plain reference is only good until it ends.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
  // Stops the tween where it is; with `complete` it jumps to the end and runs the callback.
  void Kill(bool complete = false);

 private:
  friend class Tweens;
  const void* target_ = nullptr;
  TweenProperty property_ = TweenProperty::Custom;
  std::weak_ptr<ObjectLife> life_;
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool active_ = true, begun_ = false;
  std::function<void()> begin_;            // reads the start value when the delay is over
  std::function<void(float eased)> apply_;  // eased fraction, 0 to 1 (past 1 for out-back)
  std::function<void()> onComplete_;
};

class Tweens {
 public:
  explicit Tweens(Random& random) : random_(random) {}

  // Generic: reads the start with `get` when the tween begins and writes with `set` each frame.
  template <class V>
  Tween& To(const Object& target, TweenProperty property, std::function<V()> get,
            std::function<void(V)> set, V end, float duration);

  Tween& Move(Transform& t, Vector3 worldEnd, float duration);
  Tween& MoveLocal(Transform& t, Vector3 localEnd, float duration);
  Tween& Scale(Transform& t, float uniformEnd, float duration);
  Tween& Scale(Transform& t, Vector3 end, float duration);
  Tween& RotateZ(Transform& t, float degreesEnd, float duration);
  // A decaying random wobble of the scale around its value at the start; ends exactly there.
  Tween& ShakeScale(Transform& t, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
  Tween& Shake(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
               float duration, float strength, int vibrato, float randomness, bool fadeOut);
  // Runs `callback` after `seconds` (a tween of nothing), owned by `target`.
  Tween& DelayedCall(const Object& target, float seconds, std::function<void()> callback);

  // Kills every tween of the target (all properties); with `complete`, each jumps to its end.
  void Kill(const Object& target, bool complete = false);
  int ActiveCount() const;
  // Whether a tween is turning or scaling the target now (a panel or tile spinning in).
  bool Turns(const Object& target) const;

  // Frame step 5.
  void Advance(float deltaTime);

 private:
  Tween& Add(const Object& target, TweenProperty property, float duration);
  Random& random_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> stepping_;  // reused each frame
};

}  // namespace cb

#include "engine/core/Tween.inl"
