// Tweens: easing curves, the frame step, replacement and the shake.
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace cb {

// The input is clamped first, so time past either end holds the end value. OutBack overshoots and
// returns: at t = 0.5, u is -0.5 and the result is about 1.088. Code fed by this fraction must
// therefore accept values above 1.
float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return -t * (t - 2);
    // The two halves meet at t = 0.5, where both give 0.5, so there is no jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
      const float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::Flash:
      // A snap: most of the way at once, settling onto the end.
      return std::sin(t * kPi * 0.5f);
  }
  return t;
}

// The tween goes inactive before any callback runs, so a callback that kills it again returns at
// the first line and completion cannot fire twice.
void Tween::Kill(bool complete) {
  if (!active_) return;
  active_ = false;
  if (!complete) return;
  if (!life_.expired()) {
    // A tween killed during its delay has not read its start value yet, and apply_ needs it even
    // to land on the end.
    if (!begun_ && begin_) begin_();
    if (apply_) apply_(1.0f);
  }
  if (onComplete_) onComplete_();
}

Tween& Tweens::Add(const Object& target, TweenProperty property, float duration) {
  // A replaced tween is only marked inactive: its callback does not run, and Advance removes it
  // later. Custom tweens are exempt, so several delayed calls can wait on one target.
  if (property != TweenProperty::Custom)
    for (auto& t : tweens_)
      if (t->active_ && t->target_ == &target && t->property_ == property) t->active_ = false;
  auto tween = std::make_shared<Tween>();
  tween->target_ = &target;
  tween->property_ = property;
  tween->life_ = target.life();
  tween->duration_ = duration;
  tweens_.push_back(tween);
  return *tween;
}

// The target is the transform's game object, whose life Advance checks before it calls the lambdas
// that hold `t` by reference.
Tween& Tweens::Move(Transform& t, Vector3 worldEnd, float duration) {
  return To<Vector3>(t.gameObject(), TweenProperty::Position, [&t] { return t.position(); },
                     [&t](Vector3 v) { t.SetPosition(v); }, worldEnd, duration);
}

Tween& Tweens::MoveLocal(Transform& t, Vector3 localEnd, float duration) {
  return To<Vector3>(t.gameObject(), TweenProperty::LocalPosition, [&t] { return t.localPosition; },
                     [&t](Vector3 v) { t.localPosition = v; }, localEnd, duration);
}

Tween& Tweens::Scale(Transform& t, float uniformEnd, float duration) {
  return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween& Tweens::Scale(Transform& t, Vector3 end, float duration) {
  return To<Vector3>(t.gameObject(), TweenProperty::Scale, [&t] { return t.localScale; },
                     [&t](Vector3 v) { t.localScale = v; }, end, duration);
}

Tween& Tweens::RotateZ(Transform& t, float degreesEnd, float duration) {
  return To<float>(t.gameObject(), TweenProperty::RotationZ, [&t] { return t.localRotationZ; },
                   [&t](float r) { t.localRotationZ = r; }, degreesEnd, duration);
}

Tween& Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t.gameObject(), [&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, duration,
               strength, vibrato, randomness, fadeOut);
}

Tween& Tweens::Shake(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                     float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  Tween& tween = Add(target, TweenProperty::Shake, duration);
  // Shake spaces its points evenly in time; the default OutQuad would rush through the early ones.
  tween.ease_ = Ease::Linear;
  struct State {
    Vector3 origin;
    std::vector<Vector3> points;  // offsets at each vibration, ending at zero
  };
  // Shared because begin_ fills the points and apply_ reads them, each from its own std::function.
  auto state = std::make_shared<State>();
  // Rounds to the nearest whole vibration, at least one: 10 a second for 0.32 s gives 3.
  int count = std::max(1, static_cast<int>(vibrato * duration + 0.5f));
  Random& random = random_;
  tween.begin_ = [state, get, count, strength, randomness, fadeOut, &random] {
    state->origin = get();
    state->points.clear();
    state->points.push_back({});
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
      // With strength 0.2 and 5 vibrations the fading amplitudes are 0.2, 0.16, 0.12, 0.08 and
      // 0.04.
      float amplitude = fadeOut ? strength * (1.0f - static_cast<float>(i) / count) : strength;
      // Each step swings roughly opposite to the last, turned by up to `randomness` degrees.
      angle += 180.0f + random.Range(-randomness, randomness);
      float r = angle * kPi / 180.0f;
      state->points.push_back({std::cos(r) * amplitude, std::sin(r) * amplitude, 0});
    }
    state->points.push_back({});
  };
  tween.apply_ = [state, set](float t) {
    if (state->points.size() < 2) return;
    float segments = static_cast<float>(state->points.size() - 1);
    float at = Clamp01(t) * segments;
    // At t = 1 `at` equals the segment count, so the index is capped to keep i + 1 in range. With
    // 7 points, at = 6 gives i = 5 and f = 1, which lands on the closing zero offset.
    size_t i = std::min(static_cast<size_t>(at), state->points.size() - 2);
    float f = at - static_cast<float>(i);
    Vector3 a = state->points[i], b = state->points[i + 1];
    set(state->origin + a + (b - a) * f);
  };
  return tween;
}

Tween& Tweens::DelayedCall(const Object& target, float seconds, std::function<void()> callback) {
  // With zero duration, Advance completes it on the first step that reaches the delay.
  Tween& tween = Add(target, TweenProperty::Custom, 0);
  tween.delay_ = seconds;
  tween.onComplete_ = std::move(callback);
  return tween;
}

void Tweens::Kill(const Object& target, bool complete) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Completion callbacks may add tweens and reallocate the vector, so the loop goes by index and
    // holds its own shared_ptr.
    auto tween = tweens_[i];
    if (tween->active_ && tween->target_ == &target) tween->Kill(complete);
  }
}

int Tweens::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->active_; }));
}

bool Tweens::Turns(const Object& target) const {
  for (const auto& t : tweens_)
    if (t->active_ && t->target_ == &target &&
        (t->property_ == TweenProperty::Scale || t->property_ == TweenProperty::RotationZ))
      return true;
  return false;
}

void Tweens::Advance(float deltaTime) {
  // Steps a copy of the list, because callbacks may add tweens to tweens_; those get their first
  // step next frame.
  stepping_.assign(tweens_.begin(), tweens_.end());
  for (auto& tween : stepping_) {
    if (!tween->active_) continue;
    if (tween->life_.expired() || !tween->life_.lock()->alive) {
      tween->active_ = false;
      continue;
    }
    tween->elapsed_ += deltaTime;
    if (tween->elapsed_ < tween->delay_ - 1e-6f) continue;
    if (!tween->begun_) {
      tween->begun_ = true;
      if (tween->begin_) tween->begin_();
    }
    // A little slack so a 0.2 s tween ends on its 12th frame despite float rounding.
    float t = tween->duration_ <= 0 ? 1.0f : Clamp01((tween->elapsed_ - tween->delay_ + 1e-4f) / tween->duration_);
    if (tween->apply_) tween->apply_(Evaluate(tween->ease_, t));
    // apply_ may have killed this tween, so active_ is tested again before completing it.
    if (t >= 1.0f && tween->active_) {
      tween->active_ = false;
      if (tween->onComplete_) tween->onComplete_();
    }
  }
  stepping_.clear();
  // Removal waits until the stepping is over; elsewhere tweens are only marked inactive, which
  // keeps the indexes in Kill valid.
  std::erase_if(tweens_, [](auto& t) { return !t->active_; });
}

}  // namespace cb
