// Animator clips and their playback in Update.
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace cb {

namespace {

// Keys must be in ascending time order. Times outside the keys hold the nearest end value. For a
// 0.2 s bounce to 0.9 (keys at 0, 0.08 and 0.2), t = 0.04 is halfway through the first span and
// gives 0.95.
float Sample(const std::vector<AnimationClip::Key>& keys, float t, float fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto &a = keys[i - 1], &b = keys[i];
    if (t <= b.time) return b.time > a.time ? LerpUnclamped(a.value, b.value, (t - a.time) / (b.time - a.time)) : b.value;
  }
  return keys.back().value;
}

}  // namespace

// Reads just the last key of each track, so it too relies on ascending order; a clip without keys
// lasts 0.
float AnimationClip::duration() const {
  float d = 0;
  if (!scale.empty()) d = std::max(d, scale.back().time);
  if (!rotation.empty()) d = std::max(d, rotation.back().time);
  return d;
}

AnimationClip AnimationClip::PressBounce(float depth, float seconds) {
  AnimationClip c;
  c.scale = {{0, 1}, {seconds * 0.4f, depth}, {seconds, 1}};
  return c;
}

AnimationClip AnimationClip::IdlePulse(float amount, float period) {
  AnimationClip c;
  // Equal first and last values keep the loop free of a jump when time wraps.
  c.scale = {{0, 1}, {period * 0.5f, amount}, {period, 1}};
  c.loop = true;
  return c;
}

AnimationClip AnimationClip::Spinner(float secondsPerTurn, bool clockwise) {
  AnimationClip c;
  c.rotation = {{0, 0}, {secondsPerTurn, clockwise ? -360.0f : 360.0f}};
  c.loop = true;
  return c;
}

Animator::State* Animator::Find(std::string_view name) {
  for (State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Adding a state can move the others in memory, so don't hold a State reference across this call.
Animator::State& Animator::Get(std::string_view name) {
  if (State* s = Find(name)) return *s;
  states_.push_back({});
  states_.back().name = std::string(name);
  return states_.back();
}

void Animator::SetClip(std::string name, AnimationClip clip) {
  State& s = Get(name);
  s.clip = std::move(clip);
  s.hasClip = true;
  // Covers a bool set to true before its clip was bound.
  if (s.isBool && s.value) Begin(s);
}

void Animator::Begin(State& s) {
  if (!s.hasClip) return;
  // The rest pose is captured only when nothing is driving the transform. Taken during a bounce, a
  // scale of 0.9 would become the new rest and the object would shrink with repeated presses.
  if (!posed_) {
    restScale_ = transform().localScale;
    restRotation_ = transform().localRotationZ;
    posed_ = true;
  }
  s.playing = true;
  s.time = 0;
  Pose();
}

void Animator::SetTrigger(std::string_view name) {
  State* s = Find(name);
  if (!s || !s->hasClip || !isActiveAndEnabled()) return;
  s->isBool = false;
  Begin(*s);
}

void Animator::SetBool(std::string_view name, bool value) {
  State& s = Get(name);
  s.isBool = true;
  // Repeating the same value leaves a running clip alone instead of restarting it.
  if (s.value == value) return;
  s.value = value;
  if (value && isActiveAndEnabled()) {
    Begin(s);
  } else if (!value && s.playing) {
    s.playing = false;
    Pose();
  }
}

bool Animator::GetBool(std::string_view name) const {
  const State* s = Find(name);
  return s && s->isBool && s->value;
}

bool Animator::IsPlaying(std::string_view name) const {
  const State* s = Find(name);
  return s && s->playing;
}

void Animator::Pose() {
  // Without a captured rest pose, writing here would overwrite the transform with stale values.
  if (!posed_) return;
  float scale = 1, rotation = 0;
  bool any = false;
  for (const State& s : states_) {
    if (!s.playing) continue;
    any = true;
    // Overlapping clips combine: scales 0.9 and 1.05 give 0.945, while rotations add up.
    scale *= Sample(s.clip.scale, s.time, 1);
    rotation += Sample(s.clip.rotation, s.time, 0);
  }
  Transform& t = transform();
  t.localScale = restScale_ * scale;
  t.localRotationZ = restRotation_ + rotation;
  if (!any) posed_ = false;  // back at rest; the transform is free again
}

void Animator::Rest() {
  // Bool values are kept, so one still true starts again from time 0 in a later Update.
  for (State& s : states_) s.playing = false;
  Pose();
}

void Animator::Update() {
  if (!posed_) {
    // A bool set while the object was inactive starts now.
    for (State& s : states_)
      if (s.isBool && s.value && s.hasClip && !s.playing) Begin(s);
    if (!posed_) return;
  }
  float dt = engine().time.deltaTime() * speed;
  for (State& s : states_) {
    if (!s.playing) continue;
    s.time += dt;
    float d = s.clip.duration();
    if (s.clip.loop && d > 0) {
      // The remainder carries over: with d = 1.2, a time of 1.25 becomes 0.05.
      s.time = std::fmod(s.time, d);
    } else if (s.time >= d && !s.isBool) {
      s.playing = false;  // a trigger's clip ends; a bool's clip holds its last pose
    }
  }
  // Runs after the loop so that a clip that has just ended no longer counts; if it was the last,
  // this restores the rest pose.
  Pose();
}

void Animator::OnDisable() { Rest(); }

}  // namespace cb
