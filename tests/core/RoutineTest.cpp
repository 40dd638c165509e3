/*
 * Starts coroutines on a component and checks on which frame they resume and what stops them.
 * Starting one runs its body at once up to the first wait; after that it moves on only as the test
 * runs engine frames. The component's log tags each note with the current frame number, so order
 * and timing can be compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int64_t frame() const { return engine().time.frameCount(); }
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The order of these members matters, as each initializer uses the one above it.
  std::unique_ptr<Engine> engine = test::MakeEngine();
  GameObject* object = engine->CreateObject("runner");
  Runner* runner = object->AddComponent<Runner>();
};

Routine Waits(Runner* r) {
  r->Note("start");
  co_await NextFrame();
  r->Note("next");
  co_await WaitForSeconds(0.5f);
  r->Note("seconds");
  co_await EndOfFrame();
  r->Note("end");
  // The routine is already at the end of frame 32, so this wait lasts until the end of frame 33.
  co_await EndOfFrame();
  r->Note("end2");
}

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
  engine->RunFrame();  // frame 1
  runner->StartRoutine(Waits(runner));
  engine->RunFor(1.0);
  // Started in frame 1; next frame is 2; 0.5 s after 2/60 s is frame 32; end of frame stays in it.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"start@1", "next@2", "seconds@32", "end@32", "end2@33"}));
}

Routine Child(Runner* r, int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  r->Note("child done");
}

Routine Parent(Runner* r) {
  // The child starts on frame 0 and waits three times, so it ends on frame 3, and the parent goes
  // on within that same frame.
  co_await r->StartRoutine(Child(r, 3));
  r->Note("parent resumed");
  bool flag = false;
  // The flag goes in as a parameter, not a capture: parameters are copied into the coroutine's own
  // frame, while captures stay in the lambda object, which is gone after this statement.
  auto request = r->StartRoutine([](bool* f) -> Routine {
    co_await NextFrame();
    *f = true;
  }(&flag));
  (void)request;
  // The flag is set on frame 4, and the wait is expected to end on frame 5.
  co_await WaitUntil([&] { return flag; });
  r->Note("condition");
}

TEST_F(RoutineTest, AwaitsAnotherRoutineAndACondition) {
  runner->StartRoutine(Parent(runner));
  engine->RunFor(0.2);
  ASSERT_EQ(runner->log.size(), 3u);
  EXPECT_EQ(runner->log[0], "child done@3");
  EXPECT_EQ(runner->log[1], "parent resumed@3");
  EXPECT_EQ(runner->log[2], "condition@5");
}

Routine Forever(Runner* r, int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
  r->Note("never");
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  int ticks = 0;
  runner->StartRoutine(Forever(runner, &ticks));
  engine->RunFor(0.1);
  int before = ticks;
  object->SetActive(false);
  engine->RunFor(0.1);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(engine->routines.RunningCount(), 0u);
  object->SetActive(true);
  // An object made active again takes new routines, and this one is still running when its owner
  // is destroyed below.
  EXPECT_FALSE(runner->StartRoutine(Forever(runner, &ticks)) == RoutineHandle{});
  engine->Destroy(object);
  engine->RunFrame();
  EXPECT_EQ(engine->routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  int ticks = 0;
  object->SetActive(false);
  // The handle tests false and the body has not run even up to its first wait.
  EXPECT_FALSE(runner->StartRoutine(Forever(runner, &ticks)));
  EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
  int a = 0, b = 0;
  RoutineHandle ha = runner->StartRoutine(Forever(runner, &a));
  runner->StartRoutine(Forever(runner, &b));
  runner->StopRoutine(ha);
  engine->RunFor(0.05);
  // The single tick comes from StartRoutine itself, as the routine was stopped before any frame
  // ran.
  EXPECT_EQ(a, 1);
  EXPECT_GT(b, 1);
  runner->StopAllRoutines();
  int bNow = b;
  engine->RunFor(0.05);
  EXPECT_EQ(b, bNow);
}

Routine StopsItself(Runner* r) {
  r->Note("before");
  co_await NextFrame();
  r->StopAllRoutines();  // the frame is destroyed once it suspends, not while it runs
  r->Note("after stop");
  co_await NextFrame();
  r->Note("never");
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnOwner) {
  runner->StartRoutine(StopsItself(runner));
  engine->RunFor(0.1);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before@0", "after stop@1"}));
}

Routine WaitsForScene(Runner* r, std::shared_ptr<SceneLoadOperation> load, std::vector<float>* progress) {
  while (load->progress < 0.9f) {
    progress->push_back(load->progress);
    co_await NextFrame();
  }
  progress->push_back(load->progress);
  // This has to come before the await: a held load does not finish, so the routine would wait
  // without end.
  load->allowSceneActivation = true;
  co_await load;
  r->Note("loaded");
}

TEST_F(RoutineTest, HeldSceneActivationWaitsAtNineTenths) {
  engine->scenes.SetBuildList({{"Start", nullptr}, {"Home", [](Engine& e) { e.CreateObject("home"); }}});
  // The runner must outlive the scene change, since destroying it would stop the routine before it
  // notes "loaded".
  engine->DontDestroyOnLoad(object);
  auto load = engine->scenes.LoadSceneAsync(1);
  load->allowSceneActivation = false;
  engine->RunFor(0.2);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine->Find("home"), nullptr);
  std::vector<float> progress;
  runner->StartRoutine(WaitsForScene(runner, load, &progress));
  engine->RunFor(0.1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine->scenes.activeSceneName(), "Home");
  EXPECT_NE(engine->Find("home"), nullptr);
  ASSERT_EQ(runner->log.size(), 1u);
}

}  // namespace
}  // namespace cb
