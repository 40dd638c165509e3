// End-to-end headless runs: the runner in this process with a small test scene (pointer input
// seen frame by frame, a capture of the right size, the trace), and the real crayonbox binary
// for the exit statuses. Nothing here needs a display or a sound device.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "main/AppRunner.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"
#include "tests/support/CrayonboxProgram.h"

namespace cb {
namespace {

// One frame's pointer state, copied out so that it can be checked after the run has ended.
// PointerRecorder fills it by position, so the order of the fields matters.
struct PointerFrame {
  int64_t frame;
  Vector2 mouse;
  bool held, down, up;
  float wheel;
  std::vector<Touch> touches;
};

// Writes down what the input state says every frame.
class PointerRecorder final : public Component {
 public:
  // The vector belongs to the test and is only pointed to, so it must outlive the run.
  explicit PointerRecorder(std::vector<PointerFrame>* out) : out_(out) {}
  void Update() override {
    const Input& in = *GetInput(engine());
    // The values follow PointerFrame's field order; held, down and up are all bool, so a swap
    // would compile unnoticed.
    out_->push_back({engine().time.frameCount(), in.mousePosition(), in.GetMouseButton(0), in.GetMouseButtonDown(0),
                     in.GetMouseButtonUp(0), in.mouseScrollDelta(), in.touches()});
  }

 private:
  std::vector<PointerFrame>* out_;
};

// A one-scene app: a camera to clear the frame and a recorder that adds an entry to `frames` on
// each update. The scene is built later, inside RunCrayonbox, so the captured pointer must still
// be good then.
AppDefinition TestApp(std::vector<PointerFrame>* frames) {
  AppDefinition app;
  app.buildList = {{"Test", [frames](Engine& engine) {
                      // No object draws over this colour, so the capture test can read it back
                      // from a pixel of the picture.
                      engine.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0.5f, 1, 1};
                      engine.CreateObject("Recorder")->AddComponent<PointerRecorder>(frames);
                    }}};
  app.start = [](Engine& engine) {
    GetPlatform(engine).SetProductName("Crayonbox Test");
    engine.scenes.LoadScene("Test");
  };
  return app;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a run opens the file.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Tests change these arguments by position: index 2 is the screen size and the last one is the
// script's path. Keep both in place when adding options here.
std::vector<std::string> BaseArgs(const test::ScratchFolder& dir) {
  return {"--headless", "--screen", "200x400", "--data-dir", dir / "run", "--trace", dir / "trace.jsonl",
          "--capture-dir", dir / "caps", "--script", dir / "script.txt"};
}

// Gives null for a frame that was not recorded. The pointer leads into the vector, so it holds
// only until the vector grows again; the tests look frames up after the run.
const PointerFrame* AtFrame(const std::vector<PointerFrame>& frames, int64_t frame) {
  for (const PointerFrame& f : frames)
    if (f.frame == frame) return &f;
  return nullptr;
}

TEST(HeadlessRun, ScriptDrivesPointerFramesCaptureAndTrace) {
  test::ScratchFolder dir;
  WriteText(dir / "script.txt",
            "# a tap, a drag, a capture\n"
            "tap-at 100 200\n"           // frames 2, 3
            "drag 10 20 70 80 0.05\n"    // press 4, moves 5..7, release 8
            "capture shot.png\n"
            "expect-scene Test\n"
            "wheel 2\n"                  // frame 9
            "pinch 100 200 20 80 0.05\n" // down 10, moves 11..13, up 14
            "wait 0.5\n");               // frames 15..44
  // At 60 frames a second the script takes 2 frames for the tap, 5 for the drag, 1 for the wheel,
  // 5 for the pinch and 30 for the wait. That makes 43, numbered 2 to 44; the capture and the
  // scene check take none.
  std::vector<PointerFrame> frames;
  ASSERT_EQ(RunCrayonbox(BaseArgs(dir), TestApp(&frames)), 0);

  // The start frame shows the first scene (its objects update from frame 2), then one frame
  // per pointer step.
  ASSERT_EQ(frames.size(), 43u);
  // With 43 entries starting at frame 2, the later lookups up to frame 15 can be followed without
  // a null check of their own.
  EXPECT_EQ(frames.front().frame, 2);
  const PointerFrame* press = AtFrame(frames, 2);
  ASSERT_TRUE(press);
  EXPECT_TRUE(press->down && press->held);
  EXPECT_EQ(press->mouse, Vector2(100, 200));
  // A tap is a press and a release on separate frames, so held is already false on the frame that
  // reports up.
  EXPECT_TRUE(AtFrame(frames, 3)->up);
  EXPECT_FALSE(AtFrame(frames, 3)->held);

  // The drag presses at its starting point and only then moves. Its 0.05 seconds give three moves
  // of (20, 20) each: (30, 40), (50, 60) and (70, 80).
  EXPECT_TRUE(AtFrame(frames, 4)->down);
  EXPECT_EQ(AtFrame(frames, 4)->mouse, Vector2(10, 20));
  EXPECT_EQ(AtFrame(frames, 5)->mouse, Vector2(30, 40));
  EXPECT_TRUE(AtFrame(frames, 6)->held);
  EXPECT_EQ(AtFrame(frames, 7)->mouse, Vector2(70, 80));
  // The release has a frame of its own and stays at the last move's point.
  EXPECT_TRUE(AtFrame(frames, 8)->up);
  EXPECT_EQ(AtFrame(frames, 8)->mouse, Vector2(70, 80));

  // The wheel's movement lasts a single frame: 2 on frame 9, back to 0 on the next.
  EXPECT_FLOAT_EQ(AtFrame(frames, 9)->wheel, 2);
  EXPECT_FLOAT_EQ(AtFrame(frames, 10)->wheel, 0);

  // The pinch is given as a centre and two distances between the fingers. A distance of 20 around
  // x 100 puts them 10 to each side, at 90 and 110, both at y 200.
  const PointerFrame* pinchStart = AtFrame(frames, 10);
  ASSERT_EQ(pinchStart->touches.size(), 2u);
  EXPECT_EQ(pinchStart->touches[0].fingerId, 0);
  EXPECT_EQ(pinchStart->touches[0].position, Vector2(90, 200));
  EXPECT_EQ(pinchStart->touches[1].position, Vector2(110, 200));
  EXPECT_EQ(pinchStart->touches[0].phase, TouchPhase::Began);
  // Frame 13 is the last move: a distance of 80 puts the fingers 40 to each side, at 60 and 140.
  const PointerFrame* pinchEnd = AtFrame(frames, 13);
  EXPECT_EQ(pinchEnd->touches[0].position, Vector2(60, 200));
  EXPECT_EQ(pinchEnd->touches[1].position, Vector2(140, 200));
  EXPECT_EQ(pinchEnd->touches[1].phase, TouchPhase::Moved);
  // A lifted finger is still listed for one frame, as Ended, and is gone on the next.
  EXPECT_EQ(AtFrame(frames, 14)->touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(AtFrame(frames, 15)->touches.empty());

  // The capture is the frame as drawn: the camera's colour, at the screen's size.
  PngDecodeResult shot = LoadPng(dir / "caps/shot.png");
  ASSERT_TRUE(shot) << shot.error;
  EXPECT_EQ(shot.texture->width(), 200);
  EXPECT_EQ(shot.texture->height(), 400);
  EXPECT_EQ(shot.texture->GetPixel(5, 5), Color32::From({0, 0.5f, 1, 1}));

  auto trace = test::ReadTrace(dir / "trace.jsonl");
  auto scenes = test::EventsOf(trace, "scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Test");
  EXPECT_EQ(scenes[0]["index"], 0);
  // The scene is entered on frame 1, one frame before its recorder first updates.
  EXPECT_EQ(scenes[0]["frame"], 1);
  auto captures = test::EventsOf(trace, "capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0]["file"], dir / "caps/shot.png");
  // The capture takes no frame of its own, so it carries the number of the drag's release, frame
  // 8, and the time 8/60 of a second.
  EXPECT_EQ(captures[0]["frame"], 8);
  EXPECT_NEAR(captures[0]["t"].get<double>(), 8.0 / 60.0, 1e-9);
}

// --frame-times: one line a frame (its number, scene, main-thread and wall microseconds and how
// much was drawn) and, beside it, the script line each run of frames came from.
TEST(HeadlessRun, FrameTimesRecordEveryFrameAndTheScriptLineItCameFrom) {
  test::ScratchFolder dir;
  WriteText(dir / "script.txt", "wait 0.1\ntap-at 100 200\nwait 0.2\n");
  std::vector<PointerFrame> frames;
  std::vector<std::string> args = BaseArgs(dir);
  // The path goes in last so that the end of this test can replace it through args.back().
  args.insert(args.end(), {"--frame-times", dir / "frames.csv"});
  ASSERT_EQ(RunCrayonbox(args, TestApp(&frames)), 0);

  std::ifstream in(dir / "frames.csv");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "frame,scene,thread_us,wall_us,drawn");
  // Counts the lines by the word in their last column.
  std::map<std::string, int> drawn;
  // Numbering starts at 1, the start frame, which the recorder does not see.
  int64_t expected = 1;
  while (std::getline(in, line)) {
    // The widths in the format below, 31 and 15, leave room for the ending zero in these buffers;
    // change them together.
    char scene[32] = {}, how[16] = {};
    // The two times start at -1, so the checks for 0 or more cannot pass on a value that was never
    // read.
    long long frame = 0, thread = -1, wall = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%31[^,],%lld,%lld,%15s", &frame, scene, &thread, &wall, how), 5) << line;
    // Comparing with a running count catches a frame that is missing, repeated or out of order.
    EXPECT_EQ(frame, expected++);
    EXPECT_STREQ(scene, "Test");
    EXPECT_GE(thread, 0);
    EXPECT_GE(wall, 0);
    ++drawn[how];
  }
  // The start frame, six of waiting, the tap's two, twelve more.
  EXPECT_EQ(expected - 1, 21);
  // The three words together must account for all 21 lines, so an unexpected word in the column
  // fails here. A word that never came up counts as 0.
  EXPECT_EQ(drawn["full"] + drawn["partial"] + drawn["skipped"], 21);
  EXPECT_GT(drawn["skipped"], 0);  // a still test scene is left as it is

  // The second file takes the first one's path with ".steps" added.
  std::ifstream steps(dir / "frames.csv.steps");
  std::vector<std::string> lines;
  while (std::getline(steps, line)) lines.push_back(line);
  // Each row names the frame on which its command begins. The first wait covers frames 2 to 7 (0.1
  // seconds is 6 frames), the tap 8 and 9, and the second wait starts at 10.
  EXPECT_EQ(lines, (std::vector<std::string>{"frame,line,command", "2,1,\"wait 0.1\"", "8,2,\"tap-at 100 200\"",
                                             "10,3,\"wait 0.2\""}));
  // The press of the tap is on the frame its line names.
  ASSERT_TRUE(AtFrame(frames, 8));
  EXPECT_TRUE(AtFrame(frames, 8)->down);

  // The folder does not exist, so the file cannot be opened, and the run ends with the same status
  // as for a bad argument.
  args.back() = dir / "no such folder/frames.csv";
  EXPECT_EQ(RunCrayonbox(args, TestApp(&frames)), 2);
}

TEST(HeadlessRun, SecondsEndTheRunBeforeTheScriptDoes) {
  test::ScratchFolder dir;
  // The second line would fail the run with status 3 if it were reached, so a status of 0 shows
  // that the time limit came first.
  WriteText(dir / "script.txt", "wait 5\nexpect-scene Nowhere\n");
  std::vector<std::string> args = BaseArgs(dir);
  args.insert(args.end(), {"--seconds", "0.5"});
  std::vector<PointerFrame> frames;
  EXPECT_EQ(RunCrayonbox(args, TestApp(&frames)), 0);
  // Half a second is 30 frames, and the recorder misses the first.
  EXPECT_EQ(frames.size(), 29u);
}

TEST(HeadlessRun, WithoutScriptOrSecondsRunsTenSeconds) {
  test::ScratchFolder dir;
  std::vector<PointerFrame> frames;
  EXPECT_EQ(RunCrayonbox({"--headless", "--screen", "20x20", "--data-dir", dir / "run"}, TestApp(&frames)), 0);
  // Ten seconds are 600 frames, less the start frame.
  EXPECT_EQ(frames.size(), 599u);
}

// Each of the three commands fails in its own way: a scene that is not the current one, an object
// that does not exist, and a path whose parent does not exist.
TEST(HeadlessRun, FailedExpectationsAndMissingObjectsExitWithThree) {
  for (const char* line : {"expect-scene Home", "tap Nobody", "locate Nobody/Child"}) {
    SCOPED_TRACE(line);
    test::ScratchFolder dir;
    // The last wait would add 60 frames, so the count below shows whether the script went on after
    // the failure. Only the first wait's 6 frames may be there.
    WriteText(dir / "script.txt", std::string("wait 0.1\n") + line + "\nwait 1\n");
    std::vector<PointerFrame> frames;
    EXPECT_EQ(RunCrayonbox(BaseArgs(dir), TestApp(&frames)), 3);
    EXPECT_EQ(frames.size(), 6u);  // nothing after the failing line
  }
}

TEST(HeadlessRun, BadScriptsAndArgumentsExitWithTwoBeforeAnyFrame) {
  test::ScratchFolder dir;
  // The second line lacks its y. The valid wait before it must not run either, which shows that
  // the script is read whole before the first frame.
  WriteText(dir / "script.txt", "wait 1\ntap-at 1\n");
  std::vector<PointerFrame> frames;
  EXPECT_EQ(RunCrayonbox(BaseArgs(dir), TestApp(&frames)), 2);
  std::vector<std::string> missing = BaseArgs(dir);
  // Replaces the script's path, the last of the base arguments.
  missing.back() = dir / "no-such-script.txt";
  EXPECT_EQ(RunCrayonbox(missing, TestApp(&frames)), 2);
  EXPECT_EQ(RunCrayonbox({"--headless", "--frobnicate"}, TestApp(&frames)), 2);
  // One vector serves all three runs, so this covers each of them.
  EXPECT_TRUE(frames.empty());
}

// The real program, through a shell-free fork and exec; standard error goes to a file.
struct ProgramRun {
  // Differs from the statuses the tests expect, 0 to 3, until the program has ended.
  int status = -1;
  std::string stderrText;
};

// `withoutDisplay` clears the display variables; `staleDisplay` then names a display nobody serves.
ProgramRun RunBinary(const std::vector<std::string>& args, const std::string& errPath, bool withoutDisplay = false,
                     const char* staleDisplay = nullptr) {
  // The callback changes standard error and the environment, so it must act on the child alone. In
  // the test process it would hide the test's own messages and take the display away from later
  // runs.
  pid_t pid = test::StartCrayonbox(args, [&] {
    // Opening with "w" empties the file, so runs that share one error path do not see each other's
    // messages.
    std::FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    (void)err;
    // Both variables have to go, as either one could lead the program to the desktop session the
    // tests were started from.
    if (withoutDisplay) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      // Set after the clearing above, and only together with it; without `withoutDisplay` the name
      // is ignored.
      if (staleDisplay) setenv("DISPLAY", staleDisplay, 1);
    }
  });
  ProgramRun run;
  // Wait first, then read: the message is complete only once the program has ended.
  run.status = test::WaitForExit(pid);
  run.stderrText = files::ReadText(errPath).value_or("");
  return run;
}

TEST(CrayonboxBinary, ExitStatusesAndTheirMessages) {
  test::ScratchFolder dir;
  WriteText(dir / "good.txt", "wait 0.2\ncapture first.png\n");
  WriteText(dir / "bad.txt", "wait 0.2\n\n# then\nwiggle 3\n");
  WriteText(dir / "missing.txt", "wait 0.2\ntap NotThere\n");
  // The capture folder is the scratch folder itself, so first.png lands directly in it.
  std::vector<std::string> base = {"--headless", "--screen", "60x90", "--data-dir", dir / "run", "--capture-dir", dir.path()};

  // Works on a copy, so that one run's options do not carry over into the next.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  ProgramRun good = RunBinary(with({"--script", dir / "good.txt", "--trace", dir / "t.jsonl"}), dir / "err");
  EXPECT_EQ(good.status, 0) << good.stderrText;
  PngDecodeResult first = LoadPng(dir / "first.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.texture->width(), 60);
  EXPECT_EQ(first.texture->height(), 90);
  EXPECT_EQ(test::EventsOf(test::ReadTrace(dir / "t.jsonl"), "capture").size(), 1u);

  ProgramRun bad = RunBinary(with({"--script", dir / "bad.txt"}), dir / "err");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.stderrText.find("line 4"), std::string::npos) << bad.stderrText;
  EXPECT_NE(bad.stderrText.find("wiggle 3"), std::string::npos) << bad.stderrText;

  ProgramRun missing = RunBinary(with({"--script", dir / "missing.txt"}), dir / "err");
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.stderrText.find("NotThere"), std::string::npos) << missing.stderrText;

  // Leaves out the base arguments, which already hold a good --screen.
  ProgramRun option = RunBinary({"--headless", "--screen", "tall"}, dir / "err");
  EXPECT_EQ(option.status, 2);
  EXPECT_NE(option.stderrText.find("--screen"), std::string::npos) << option.stderrText;

  // Without --headless the program wants a window, and with no display it must give up with status
  // 1 and point the user to that option.
  ProgramRun noDisplay = RunBinary({"--data-dir", dir / "run", "--seconds", "1"}, dir / "err", true);
  EXPECT_EQ(noDisplay.status, 1);
  EXPECT_NE(noDisplay.stderrText.find("--headless"), std::string::npos) << noDisplay.stderrText;
  // One line break means one line of message, with nothing else printed around it.
  EXPECT_EQ(std::count(noDisplay.stderrText.begin(), noDisplay.stderrText.end(), '\n'), 1);

  // A display that is gone must not end in a stand-in driver that runs without a window.
  ProgramRun stale = RunBinary({"--data-dir", dir / "run", "--seconds", "1"}, dir / "err", true, ":197");
  EXPECT_EQ(stale.status, 1) << stale.stderrText;
  EXPECT_NE(stale.stderrText.find("--headless"), std::string::npos) << stale.stderrText;
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

using nlohmann::json;

// What the user-interface scene saw.
struct UiLog {
  int clicks = 0;
  int beginDrags = 0, drags = 0, endDrags = 0;
  // The pointer's position at the latest Drag event, in screen pixels.
  Vector2 lastDrag;
};

// A camera clearing to white and a screen-overlay canvas "Canvas" to build on.
GameObject* WhiteScreenCanvas(Engine& engine) {
  // White differs from the red and green of the controls, so a white pixel in a capture means that
  // nothing was drawn there.
  engine.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  return canvas;
}

// A screen-overlay canvas with a button "Play" (lower half, centred) and an image "Pad" above it
// that reports drags.
AppDefinition UiApp(UiLog* log) {
  // The listeners keep the bare `log` pointer, so it must outlive the run.
  AppDefinition app;
  app.buildList = {{"Menu", [log](Engine& engine) {
                      GameObject* canvasObject = WhiteScreenCanvas(engine);

                      GameObject* play = engine.CreateObject("Play", canvasObject);
                      // The anchor is a single point, so the size is fixed. On the 540x960 screen
                      // its middle is at (270, 240) and its 400x200 units become 200x100 pixels: x
                      // from 170 to 370, y from 190 to 290, counted from the bottom.
                      play->AddComponent<RectTransform>()->Set({0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0},
                                                               {400, 200});
                      play->AddComponent<Image>()->color = {1, 0, 0, 1};
                      play->AddComponent<Button>()->onClick.AddListener([log] { ++log->clicks; });

                      GameObject* pad = engine.CreateObject("Pad", canvasObject);
                      // The anchors span the full width and the upper half, and the zero size adds
                      // nothing to that: on the 540x960 screen the pad runs from y 480 to 960.
                      pad->AddComponent<RectTransform>()->Set({0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
                      pad->AddComponent<Image>()->color = {0, 1, 0, 1};
                      auto* trigger = pad->AddComponent<EventTrigger>();
                      trigger->Add(PointerEventType::BeginDrag, [log](PointerEventData&) { ++log->beginDrags; });
                      trigger->Add(PointerEventType::Drag, [log](PointerEventData& d) {
                        ++log->drags;
                        log->lastDrag = d.position;
                      });
                      trigger->Add(PointerEventType::EndDrag, [log](PointerEventData&) { ++log->endDrags; });
                    }}};
  return app;
}

TEST(HeadlessRun, TapsAndDragsReachTheUserInterface) {
  test::ScratchFolder dir;
  // A 540x960 screen: the reference layout at half scale.
  WriteText(dir / "script.txt",
            "locate Play\n"
            "locate Canvas/Pad\n"
            "tap Play\n"
            "tap Canvas/Play\n"
            "tap-at 10 10\n"                   // outside the button: no click
            "drag 100 600 400 800 0.2\n"
            "capture ui.png\n");
  std::vector<std::string> args = {"--headless", "--screen", "540x960", "--data-dir", dir / "run",
                                   "--trace", dir / "trace.jsonl", "--capture-dir", dir.path(),
                                   "--script", dir / "script.txt"};
  UiLog log;
  ASSERT_EQ(RunCrayonbox(args, UiApp(&log)), 0);
  // One click for the tap by plain name and one for the tap by path. The tap at (10, 10) falls
  // below and left of the button and adds none.
  EXPECT_EQ(log.clicks, 2);
  // Both ends of the drag lie on the pad, so it is one gesture with one beginning and one end. The
  // number of moves in between is left open.
  EXPECT_EQ(log.beginDrags, 1);
  EXPECT_GT(log.drags, 1);
  EXPECT_EQ(log.endDrags, 1);
  EXPECT_EQ(log.lastDrag, Vector2(400, 800));

  auto trace = test::ReadTrace(dir / "trace.jsonl");
  auto rects = test::EventsOf(trace, "rect");
  ASSERT_EQ(rects.size(), 2u);
  json play = rects[0];
  EXPECT_EQ(play["name"], "Play");
  EXPECT_DOUBLE_EQ(play["x"].get<double>(), 170);
  EXPECT_DOUBLE_EQ(play["y"].get<double>(), 190);
  EXPECT_DOUBLE_EQ(play["w"].get<double>(), 200);
  EXPECT_DOUBLE_EQ(play["h"].get<double>(), 100);
  // The trace repeats the target as the script wrote it, path included.
  EXPECT_EQ(rects[1]["name"], "Canvas/Pad");
  EXPECT_DOUBLE_EQ(rects[1]["y"].get<double>(), 480);
  EXPECT_DOUBLE_EQ(rects[1]["h"].get<double>(), 480);

  // The capture shows the button where locate said it is.
  PngDecodeResult shot = LoadPng(dir / "ui.png");
  ASSERT_TRUE(shot) << shot.error;
  EXPECT_EQ(shot.texture->width(), 540);
  // The middle of the button, then a point on the pad, then a corner that neither covers.
  EXPECT_EQ(shot.texture->GetPixel(270, 240), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot.texture->GetPixel(270, 700), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(shot.texture->GetPixel(20, 20), (Color32{255, 255, 255, 255}));
}

// Buttons a finger can reach only in part: "Half" with its left side under "Cover", "Buried"
// under it whole, and in a masked "List" a "Row" half below the mask and a "Gone" wholly below it.
// Each click is counted by the button's name.
AppDefinition CoveredApp(std::map<std::string, int>* clicks) {
  AppDefinition app;
  app.buildList = {{"Menu", [clicks](Engine& engine) {
                      GameObject* canvas = WhiteScreenCanvas(engine);
                      // Makes a red button of fixed size, its middle at an offset from one anchor
                      // point of its parent.
                      auto button = [&](const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                                        Vector2 size) {
                        GameObject* o = engine.CreateObject(name, parent);
                        o->AddComponent<RectTransform>()->Set(anchor, anchor, {0.5f, 0.5f}, at, size);
                        o->AddComponent<Image>()->color = {1, 0, 0, 1};
                        // The name is copied into the listener, which is called long after this
                        // helper has returned.
                        o->AddComponent<Button>()->onClick.AddListener([clicks, name] { ++(*clicks)[name]; });
                        return o;
                      };
                      // Later siblings lie on top, so Cover has to be made last. On a canvas of
                      // 1080x1920 units Half spans x 340 to 740 and Cover 240 to 640, leaving 640
                      // to 740 free. Buried, at 340 to 540, lies wholly beneath.
                      button("Half", canvas, {0.5f, 0.25f}, {0, 0}, {400, 200});
                      button("Buried", canvas, {0.5f, 0.25f}, {-100, 0}, {200, 100});
                      button("Cover", canvas, {0.5f, 0.25f}, {-100, 0}, {400, 200});
                      GameObject* list = engine.CreateObject("List", canvas);
                      // The list spans y 1290 to 1590 in canvas units.
                      list->AddComponent<RectTransform>()->Set({0.5f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0},
                                                               {600, 300});
                      list->AddComponent<RectMask>();
                      // The row spans y 1170 to 1370, so its middle, 1270, is below the mask and
                      // only the strip from 1290 up can be pressed.
                      button("Row", list, {0.5f, 0.5f}, {0, -170}, {400, 200});
                      // Spans y 940 to 1140: still on the screen, but wholly outside the mask.
                      button("Gone", list, {0.5f, 0.5f}, {0, -400}, {400, 200});
                    }}};
  return app;
}

TEST(HeadlessRun, ATapPressesAPointAFingerReachesAndFailsNamingWhatCoversTheRest) {
  struct Case {
    const char* line;
    int status;
    const char* clicked;  // the button that must have clicked once, or null
    const char* message;  // in the failure, or null
  } cases[] = {
      {"tap Half", 0, "Half", nullptr},
      {"tap Canvas/List/Row", 0, "Row", nullptr},
      {"tap Buried", 3, nullptr, "no point of \"Canvas/Buried\" can be pressed: at its middle it is covered by \"Canvas/Cover\""},
      {"tap Gone", 3, nullptr, "at its middle it is clipped by \"Canvas/List\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::ScratchFolder dir;
    // Skipping four characters drops "tap " and leaves the target, so locate and tap get the same
    // name. Each line in the table must begin that way.
    WriteText(dir / "script.txt", std::string("locate ") + (c.line + 4) + "\n" + c.line + "\nwait 0.1\n");
    std::map<std::string, int> clicks;
    std::vector<std::string> args = BaseArgs(dir);
    args[2] = "540x960";  // the reference layout at half scale
    // The app runs in this process, so its message goes to the test's own standard error. The
    // capture must be ended below before the next case starts another.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCrayonbox(args, CoveredApp(&clicks)), c.status);
    const std::string err = testing::internal::GetCapturedStderr();
    // Stays empty for the cases that must fail. As a click adds its button's name to the map, a
    // press that landed on Cover would show as an extra entry.
    std::map<std::string, int> expected;
    if (c.clicked) expected[c.clicked] = 1;
    EXPECT_EQ(clicks, expected) << "nothing else is pressed by the tap";
    if (c.message) EXPECT_NE(err.find(c.message), std::string::npos) << err;

    // locate gives the point the tap presses: never under the cover, never outside the mask.
    auto rects = test::EventsOf(test::ReadTrace(dir / "trace.jsonl"), "rect");
    // The rectangle is recorded even when no point of the object can be pressed; only the tap
    // point is then left out.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].contains("tapX"), c.status == 0);
    // The failing cases have no tap point to read and a null `clicked`, which must not reach the
    // string comparisons below.
    if (c.status != 0) continue;
    const double x = rects[0]["tapX"], y = rects[0]["tapY"];
    EXPECT_GE(x, rects[0]["x"].get<double>());
    EXPECT_LE(x, rects[0]["x"].get<double>() + rects[0]["w"].get<double>());
    // Cover's right edge is at 640 canvas units, or 320 pixels at half scale. Half's own middle,
    // at 270, would press the cover.
    if (std::string(c.clicked) == "Half") EXPECT_GT(x, 320) << "right of the cover";
    // The list's lower edge is at 1290 units, or 645 pixels, while the row's middle is at 635.
    if (std::string(c.clicked) == "Row") EXPECT_GT(y, 645) << "inside the list";
  }
}

}  // namespace
}  // namespace cb
