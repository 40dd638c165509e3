// The steps of one engine frame, in order: input, pointer events, updates, routines, tweens, late
// updates, rendering, end-of-frame routines, destroys, and last the scene change. Every step
// writes to one list during a frame in which each has something to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/TestEngine.h"

namespace cb {
namespace {

// File-level so that the service, both components and the build function of scene B can all append
// to it without sharing a pointer.
std::vector<std::string> steps;

class StepService final : public EngineService {
 public:
  void OnInput() override { steps.push_back("input"); }
  void OnPointerEvents() override { steps.push_back("pointer events"); }
  void OnRender() override { steps.push_back("render"); }
  void OnSceneUnloading() override { steps.push_back("scene unloading"); }
};

class Victim final : public Component {
 public:
  void OnDestroy() override { steps.push_back("destroy"); }
};

class Probe final : public Component {
 public:
  // Stays false through the warm-up frames, so the destroy and the scene load are requested only
  // in the measured frame.
  bool act = false;
  GameObject* victim = nullptr;
  float value = 0;

  void Start() override {
    StartRoutine(EachFrame());
    StartRoutine(EachEndOfFrame());
    engine().tweens.To<float>(*this, TweenProperty::Custom, [this] { return value; },
                              [this](float v) {
                                value = v;
                                steps.push_back("tween");
                              },
                              1.0f, 100.0f);
  }
  void Update() override {
    steps.push_back("update");
    if (!act) return;
    // Both calls are made during the update, yet their effects are expected after "end of frame",
    // so the list also shows that the two requests are deferred.
    engine().Destroy(victim);
    engine().scenes.LoadScene("B");
  }
  void LateUpdate() override { steps.push_back("late update"); }

 private:
  Routine EachFrame() {
    for (;;) {
      // Waiting comes before the push, so a step is written only when the engine resumes the
      // routine, not when Start creates it.
      co_await NextFrame();
      steps.push_back("routine");
    }
  }
  Routine EachEndOfFrame() {
    for (;;) {
      co_await EndOfFrame();
      steps.push_back("end of frame");
    }
  }
};

TEST(FrameOrder, EveryStepOfAFrameRunsInItsPlace) {
  steps.clear();
  std::unique_ptr<Engine> engine = test::MakeEngine();
  engine->AddService<StepService>();
  Probe* probe = nullptr;
  engine->scenes.SetBuildList({
      {"A",
       [&probe](Engine& e) {
         probe = e.CreateObject("probe")->AddComponent<Probe>();
         probe->victim = e.CreateObject("victim");
         probe->victim->AddComponent<Victim>();
       }},
      {"B", [](Engine&) { steps.push_back("scene build"); }},
  });
  engine->scenes.LoadScene("A");
  // A scene change is the last step of a frame, so A is built as the first one ends. The frames
  // after it let Probe start its routines and tween.
  for (int i = 0; i < 3; ++i) engine->RunFrame();
  ASSERT_NE(probe, nullptr);

  probe->act = true;
  // Drops the warm-up entries. The comparison below is exact, so a step that ran twice or not at
  // all fails as surely as one out of place.
  steps.clear();
  engine->RunFrame();
  EXPECT_EQ(steps, (std::vector<std::string>{"input", "pointer events", "update", "routine", "tween", "late update",
                                             "render", "end of frame", "destroy", "scene unloading", "scene build"}));
  EXPECT_EQ(engine->scenes.activeSceneName(), "B");
}

}  // namespace
}  // namespace cb
