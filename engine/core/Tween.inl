// Template part of Tween.h.
#pragma once

#include "engine/core/Object.h"

namespace cb {

namespace detail {
inline float LerpValue(float a, float b, float t) { return LerpUnclamped(a, b, t); }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)}; }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}
inline Color LerpValue(Color a, Color b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t), LerpUnclamped(a.a, b.a, t)};
}
}  // namespace detail

template <class V>
Tween& Tweens::To(const Object& target, TweenProperty property, std::function<V()> get,
                  std::function<void(V)> set, V end, float duration) {
  Tween& tween = Add(target, property, duration);
  auto start = std::make_shared<V>();
  tween.begin_ = [start, get] { *start = get(); };
  tween.apply_ = [start, set, end](float t) { set(detail::LerpValue(*start, end, t)); };
  return tween;
}

}  // namespace cb
