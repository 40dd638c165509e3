// Small animations of a UI object's scale and z rotation, played by named triggers (once) and
// bool parameters (while true). The layout binds each name to a clip: a press bounce, an idle
// pulse, a spinner, or keys of its own. A name without a clip does nothing.
//
//   auto* animator = button->AddComponent<Animator>();
//   animator->SetClip("Pressed", AnimationClip::PressBounce());
//   animator->SetClip("Idle", AnimationClip::IdlePulse());
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

struct AnimationClip {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> scale;     // factor on the rest scale, linear between keys
  std::vector<Key> rotation;  // degrees added to the rest rotation
  bool loop = false;

  float duration() const;

  // Scale 1 → depth → 1.
  static AnimationClip PressBounce(float depth = 0.9f, float seconds = 0.2f);
  // Scale 1 → amount → 1, looping.
  static AnimationClip IdlePulse(float amount = 1.05f, float period = 1.2f);
  // A full turn every `secondsPerTurn`, looping (negative turns clockwise).
  static AnimationClip Spinner(float secondsPerTurn = 1, bool clockwise = true);
};

class Animator : public Component {
 public:
  float speed = 1;

  void SetClip(std::string name, AnimationClip clip);
  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsPlaying(std::string_view name) const;

  void Update() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    bool hasClip = false;
    bool isBool = false;
    bool value = false;
    bool playing = false;
    float time = 0;
  };
  State* Find(std::string_view name);
  const State* Find(std::string_view name) const;
  State& Get(std::string_view name);
  void Begin(State& s);
  void Pose();
  void Rest();

  std::vector<State> states_;
  Vector3 restScale_{1, 1, 1};
  float restRotation_ = 0;
  bool posed_ = false;  // the transform is being driven; rest values are held
};

}  // namespace cb
