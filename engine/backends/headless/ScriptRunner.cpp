// The script's commands, each as frames of queued input or as a check between frames.
#include "engine/backends/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/backends/headless/FrameRecorder.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformTrace.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PressPoint.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace cb {

namespace {
// Turns each script command into a short queue of planned frames and plays that queue against the
// engine. Start() either plans frames or acts at once; Advance() drains the plan, fetching the
// next command only when it is empty, so a check sees the state left by everything before it.
// Input closures go to the scripted input service, which applies them inside the frame that
// Frame() then runs. Both the limit on app time and a quit request set stopped_, which ends the
// script without marking it failed.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPrimaryButton = 0;
// The float sum of 1/60 steps drifts; a micro-second of slack keeps "wait 1" at 60 frames.
constexpr double kTimeSlack = 1e-6;

// Every active object, depth first in child order: the active scene's, then the persistent ones.
template <class Visit>
void ForEachActive(const Engine& engine, Visit&& visit) {
  // Children and roots are pushed in reverse so the first one is popped first, which gives
  // depth-first order without recursion. An inactive object is dropped before its children are
  // pushed, so its whole subtree is skipped.
  std::vector<GameObject*> stack;
  for (auto* roots : {&engine.sceneRoots(), &engine.persistentRoots()}) {
    for (auto it = roots->rbegin(); it != roots->rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf()) continue;
      visit(*o);
      for (auto c = o->children().rbegin(); c != o->children().rend(); ++c) stack.push_back(c->get());
    }
  }
}

std::string Describe(const GameObject& object, const Rect& rect) {
  char buffer[160];
  Vector3 scale = object.transform().lossyScale();
  std::snprintf(buffer, sizeof buffer, "rectangle (%.2f, %.2f, %.2f x %.2f), scale (%.3g, %.3g)", rect.x, rect.y,
                rect.width, rect.height, scale.x, scale.y);
  // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "..." + std::string.
  std::string out = "\"";
  // The path is appended outside the fixed buffer, so a long one is not cut short.
  out.append(object.Path()).append("\" with ").append(buffer);
  return out;
}

// One object line per active object.
void WriteTree(Engine& engine) {
  ForEachActive(engine, [&](GameObject& o) {
    Rect rect;
    bool visible = IsShownOnScreen(o, &rect);
    const auto* mask = o.GetComponent<RectMask>();
    platform_trace::Object(engine.trace, o.Path(), rect, visible, events::TakesTaps(o), mask && mask->enabled());
  });
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ScriptedInput& input, std::string captureDir, std::optional<double> endTime)
    : engine_(engine), input_(input), captureDir_(std::move(captureDir)), endTime_(endTime) {}

// The limit is tested before a frame, never during one: at 1/60 s a frame, a limit of 1 s lets 60
// frames run and refuses the 61st. Once refused, stopped_ stays set and every later call returns
// false.
bool ScriptRunner::Frame() {
  if (stopped_ || engine_.quitRequested || (endTime_ && engine_.time.time() >= *endTime_ - kTimeSlack)) {
    stopped_ = true;
    return false;
  }
  if (recorder_) recorder_->RunFrame(engine_);
  else engine_.RunFrame();
  return true;
}

bool ScriptRunner::RunFor(double seconds) {
  // The end is fixed once, at the start, so zero or negative seconds run no frame and still return
  // true.
  double end = engine_.time.time() + seconds - kTimeSlack;
  while (engine_.time.time() < end)
    if (!Frame()) return false;
  return true;
}

// The move comes before the button so the press lands at the new point, not where the pointer was
// last. The point is captured by value because the closure runs in a later frame, after this call
// has returned.
void ScriptRunner::PlanPress(Vector2 at) {
  PlanFrame([at](Input& in) {
    in.MouseMove(at);
    in.MouseButton(kPrimaryButton, true);
  });
}

// Carries no position, so the button goes up wherever the last move left the pointer.
void ScriptRunner::PlanRelease() {
  PlanFrame([](Input& in) { in.MouseButton(kPrimaryButton, false); });
}

RunOutcome ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) const {
  return {3, "script line " + std::to_string(command.line) + " (" + command.source + "): " + why};
}

RunOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  Begin(commands);
  while (Advance()) {
  }
  return outcome_;
}

// Resets the script's progress but not stopped_: after the time limit or a quit, a new script ends
// at its first Advance() with status 0 and none of its commands started.
void ScriptRunner::Begin(std::vector<ScriptCommand> commands) {
  commands_ = std::move(commands);
  next_ = 0;
  plan_.clear();
  outcome_ = {};
  over_ = false;
  // The first scene appears at the end of a frame; one frame before the first line means a
  // script can tap, locate or capture it straight away.
  if (engine_.time.frameCount() == 0) PlanFrame(nullptr);
}

// True means exactly one frame ran. Commands that plan no frames are worked through in the same
// call: after a tap, two calls run the press and the release, and the third starts the following
// expectations and goes on until a command needs a frame or the script ends.
bool ScriptRunner::Advance() {
  while (!over_ && !stopped_) {
    if (!plan_.empty()) {
      PlannedFrame& next = plan_.front();
      if (next.until) {
        // The entry stays at the front while its time has not come, giving one frame per call.
        // When the time is reached it is removed without a frame, and the loop goes straight on to
        // the next command.
        if (engine_.time.time() < *next.until) return Frame();
        plan_.pop_front();
        continue;
      }
      // `next` refers into the deque, so its input must be moved out before the pop destroys it.
      // Only the blank frame planned by Begin() has no input here.
      if (next.input) input_.Queue(std::move(next.input));
      plan_.pop_front();
      return Frame();
    }
    if (next_ == commands_.size()) break;
    const ScriptCommand& command = commands_[next_++];
    // The command's work begins in the frame after the last finished one: with 12 frames done, it
    // is recorded from frame 13.
    if (recorder_) recorder_->Step(engine_.time.frameCount() + 1, command.line, command.source);
    outcome_ = Start(command);
    if (outcome_.status != 0) break;
  }
  over_ = true;
  return false;
}

// Called only with an empty plan. Numbers are read by index without a check, so the parser must
// have supplied as many as the command takes, five for a drag or a pinch.
RunOutcome ScriptRunner::Start(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  const auto& n = c.numbers;
  // Rounds to whole frames, with at least one: 0.5 s gives 30, while 0.005 s rounds to 0 and
  // becomes 1. The minimum also keeps the divisions by the count below from dividing by zero.
  auto steps = [](double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kFrame))); };
  auto point = [&n](size_t i) { return Vector2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
  switch (c.kind) {
    case Kind::Wait:
      // The deadline counts from now, so "wait 0" is already due and runs no frame.
      plan_.push_back({nullptr, engine_.time.time() + n[0] - kTimeSlack});
      break;
    case Kind::Tap:
    case Kind::Locate: {
      GameObject* object = engine_.Find(c.text);
      if (!object) return Fail(c, "no active object named \"" + c.text + "\"");
      // The layout the next frame's press will meet.
      EventSystem* events = GetEventSystem(engine_);
      if (events) events->LayoutCanvases();
      Rect rect;
      if (!GetScreenRect(*object, rect)) return Fail(c, "the object \"" + c.text + "\" has nothing on the screen");
      // Without an event system nothing can be asked about what covers the object, so its centre
      // is taken.
      PressPoint press = events ? FindPressPoint(*events, *object, rect) : PressPoint{rect.center(), {}};
      if (c.kind == Kind::Locate) {
        // An object that cannot be pressed is no failure for locate; the trace gets the empty
        // point.
        platform_trace::ScreenRect(engine_.trace, c.text, rect, press.point);
      } else if (!press.point) {
        return Fail(c, "no point of \"" + object->Path() + "\" can be pressed: at its middle it is " + press.blocked);
      } else {
        PlanPress(*press.point);
        PlanRelease();
      }
      break;
    }
    case Kind::TapAt:
      PlanPress(point(0));
      PlanRelease();
      break;
    case Kind::Down:
      PlanPress(point(0));
      break;
    case Kind::Move: {
      Vector2 at = point(0);
      PlanFrame([at](Input& in) { in.MouseMove(at); });
      break;
    }
    case Kind::Up:
      PlanRelease();
      break;
    case Kind::Drag: {
      Vector2 from = point(0), to = point(2);
      PlanPress(from);
      // A drag of 0.1 s takes 8 frames: the press, 6 moves and the release. Counting from 1 to the
      // full count puts the last move on the end point, so the release happens there.
      int count = steps(n[4]);
      for (int i = 1; i <= count; ++i) {
        Vector2 at = Vector2::Lerp(from, to, static_cast<float>(i) / count);
        PlanFrame([at](Input& in) { in.MouseMove(at); });
      }
      PlanRelease();
      break;
    }
    case Kind::Pinch: {
      Vector2 centre = point(0);
      // The fingers sit level, half the distance to each side: around x = 200 at distance 100 they
      // are at 150 and 250. The closures below copy this helper and the distance, since they
      // outlive this call.
      auto place = [centre](Input& in, double distance, bool first) {
        Vector2 half{static_cast<float>(distance / 2), 0};
        if (first) {
          in.TouchDown(0, centre - half);
          in.TouchDown(1, centre + half);
        } else {
          in.TouchMove(0, centre - half);
          in.TouchMove(1, centre + half);
        }
      };
      double d1 = n[2], d2 = n[3];
      PlanFrame([=](Input& in) { place(in, d1, true); });
      int count = steps(n[4]);
      for (int i = 1; i <= count; ++i) {
        // From 100 to 200 in 4 steps this gives 125, 150, 175 and 200; the starting distance has
        // its own touch-down frame.
        double d = d1 + (d2 - d1) * i / count;
        PlanFrame([=](Input& in) { place(in, d, false); });
      }
      PlanFrame([](Input& in) {
        in.TouchUp(0);
        in.TouchUp(1);
      });
      break;
    }
    case Kind::Wheel: {
      float delta = static_cast<float>(n[0]);
      PlanFrame([delta](Input& in) { in.Wheel(delta); });
      break;
    }
    case Kind::Capture: {
      TexturePtr frame = GetPlatform(engine_).capture().CaptureFrame();
      if (!frame) return Fail(c, "there is no frame to capture");
      std::string path = c.text;
      // Only relative names go under the capture folder. The name must not be empty, as its first
      // character is read.
      if (path.front() != '/' && !captureDir_.empty()) path = files::Join(captureDir_, path);
      std::vector<uint8_t> png = EncodePng(*frame);
      std::string folder = std::filesystem::path(path).parent_path().string();
      // The tests run left to right, so an empty encoding fails before a folder or file is
      // touched. A bare file name has no parent folder, and creating one is skipped.
      if (png.empty() || (!folder.empty() && !files::CreateFolders(folder)) || !files::WriteFileAtomic(path, png))
        return Fail(c, "could not write the capture " + path);
      platform_trace::Capture(engine_.trace, path);
      break;
    }
    case Kind::ExpectScene: {
      const std::string& active = engine_.scenes.activeSceneName();
      if (active != c.text) return Fail(c, "expected the scene \"" + c.text + "\", but \"" + active + "\" is active");
      break;
    }
    case Kind::ExpectVisible:
    case Kind::ExpectHidden: {
      // Several objects may share a name. One on the screen satisfies expect-visible, while
      // expect-hidden needs them all off it and also passes when none exists. `seen` describes the
      // first visible match, or failing that the first match, for the message.
      std::vector<GameObject*> matches = engine_.FindAll(c.text);
      const GameObject* shown = nullptr;
      std::string seen;
      for (const GameObject* o : matches) {
        Rect rect;
        bool visible = IsShownOnScreen(*o, &rect);
        if (visible && !shown) {
          shown = o;
          seen = Describe(*o, rect);
        } else if (seen.empty()) {
          seen = Describe(*o, rect);
        }
      }
      if (c.kind == Kind::ExpectVisible && !shown) {
        if (matches.empty()) return Fail(c, "expected \"" + c.text + "\" visible, but no active object has that name");
        return Fail(c, "expected \"" + c.text + "\" visible, but it is not on the screen: " + seen);
      }
      if (c.kind == Kind::ExpectHidden && shown)
        return Fail(c, "expected \"" + c.text + "\" hidden, but it is visible: " + seen);
      break;
    }
    case Kind::ExpectText: {
      GameObject* object = engine_.Find(c.text);
      if (!object) return Fail(c, "no active object named \"" + c.text + "\"");
      const Text* label = object->GetComponent<Text>();
      if (!label) return Fail(c, "the object \"" + object->Path() + "\" has no text label");
      // The comparison is exact, including case and spaces, and does not ask whether the label is
      // on the screen.
      if (label->text != c.expected)
        return Fail(c, "expected \"" + object->Path() + "\" to show \"" + c.expected + "\", but it shows \"" +
                           label->text + "\"");
      break;
    }
    case Kind::Tree:
      WriteTree(engine_);
      break;
    case Kind::Background:  // as a phone's home button does
      engine_.EnterBackground();
      break;
  }
  return {};
}

}  // namespace cb
