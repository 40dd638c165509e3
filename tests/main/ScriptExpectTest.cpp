// The script's looking commands: expect-visible, expect-hidden, expect-text and tree, run
// headless against a small scene with a shown button, a panel closed by scale zero, an inactive
// object, a label and two objects of the same name (tests/platform/ScriptTest.cpp parses them).
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "main/AppRunner.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"

namespace cb {
namespace {

using nlohmann::json;

GameObject* Box(Engine& engine, const char* name, GameObject* parent, Vector2 anchor, Vector2 size) {
  GameObject* o = engine.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set(anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
  return o;
}

// On a 540x960 screen (half the reference layout): the button "Shown" with a child label "Count" showing
// "12", "Closed" at scale 0, a mask, with a child "Inside", "Off" inactive, and two "Badge" objects, one
// under each, of which only the one under "Shown" is on the screen.
AppDefinition LookApp() {
  AppDefinition app;
  app.buildList = {{"Look", [](Engine& engine) {
                      engine.CreateObject("Main Camera")->AddComponent<Camera>();
                      GameObject* canvas = engine.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>();
                      canvas->AddComponent<Canvas>();
                      GameObject* shown = Box(engine, "Shown", canvas, {0.5f, 0.25f}, {400, 200});
                      shown->AddComponent<Image>();
                      shown->AddComponent<Button>();
                      Box(engine, "Count", shown, {0.5f, 0.5f}, {100, 50})->AddComponent<Text>()->text = "12";
                      Box(engine, "Badge", shown, {1, 1}, {40, 40});
                      GameObject* closed = Box(engine, "Closed", canvas, {0.5f, 0.75f}, {400, 200});
                      closed->transform().localScale = {0, 0, 1};
                      closed->AddComponent<RectMask>();
                      Box(engine, "Inside", closed, {0.5f, 0.5f}, {100, 100});
                      Box(engine, "Badge", closed, {1, 1}, {40, 40});
                      Box(engine, "Off", canvas, {0.5f, 0.5f}, {100, 100})->SetActive(false);
                    }}};
  app.start = [](Engine& engine) { engine.scenes.LoadScene("Look"); };
  return app;
}

struct LookRun {
  int status;
  std::vector<json> trace;
};

LookRun RunScript(const std::string& script) {
  test::ScratchFolder dir;
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args = {"--headless", "--screen", "540x960", "--data-dir", dir / "run",
                                   "--trace", dir / "trace.jsonl", "--script", dir / "script.txt"};
  int status = RunCrayonbox(args, LookApp());
  return {status, test::ReadTrace(dir / "trace.jsonl")};
}

TEST(ScriptExpect, PassingExpectationsRunToTheEnd) {
  LookRun run = RunScript(
      "expect-visible Shown\n"
      "expect-visible Shown/Count\n"
      "expect-visible Badge\n"          // one of the two is on the screen
      "expect-hidden Closed\n"          // scale zero
      "expect-hidden Inside\n"          // inside a closed panel
      "expect-hidden Closed/Badge\n"
      "expect-hidden Off\n"             // inactive
      "expect-hidden Nobody\n"          // missing counts as hidden
      "expect-text Count 12\n"
      "expect-text Shown/Count 12\n");
  EXPECT_EQ(run.status, 0);
}

TEST(ScriptExpect, FailuresExitWithThreeNamingWhatWasSeen) {
  struct Case {
    const char* line;
    std::vector<std::string> inMessage;
  };
  const Case cases[] = {
      {"expect-visible Closed", {"Canvas/Closed", "scale (0, 0)"}},
      {"expect-visible Off", {"Off", "no active object"}},
      {"expect-visible Nobody", {"Nobody", "no active object"}},
      {"expect-hidden Shown", {"Canvas/Shown", "visible", "200.00 x 100.00"}},
      {"expect-hidden Badge", {"Canvas/Shown/Badge"}},
      {"expect-text Count 13", {"Canvas/Shown/Count", "\"13\"", "\"12\""}},
      {"expect-text Shown 12", {"Canvas/Shown", "no text label"}},
      {"expect-text Nobody 1", {"Nobody"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::ScratchFolder dir;
    std::ofstream(dir / "script.txt") << "wait 0.1\n" << c.line << "\n";
    std::vector<std::string> args = {"--headless", "--screen", "540x960", "--data-dir", dir / "run",
                                     "--script", dir / "script.txt"};
    testing::internal::CaptureStderr();
    int status = RunCrayonbox(args, LookApp());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    for (const std::string& part : c.inMessage) EXPECT_NE(err.find(part), std::string::npos) << part << "\n" << err;
  }
}

TEST(ScriptExpect, TreeWritesEveryActiveObjectWithItsRectangleAndVisibility) {
  LookRun run = RunScript("tree\n");
  ASSERT_EQ(run.status, 0);
  std::map<std::string, json> byPath;
  std::vector<std::string> order;
  for (const json& line : test::EventsOf(run.trace, "object")) {
    order.push_back(line["path"]);
    byPath[line["path"]] = line;
  }
  // Tree order, inactive objects left out; the camera has no rectangle.
  std::vector<std::string> expected = {"Main Camera",   "Canvas",        "Canvas/Shown",        "Canvas/Shown/Count",
                                       "Canvas/Shown/Badge", "Canvas/Closed", "Canvas/Closed/Inside",
                                       "Canvas/Closed/Badge"};
  EXPECT_EQ(order, expected);
  json shown = byPath["Canvas/Shown"];
  EXPECT_TRUE(shown["visible"].get<bool>());
  EXPECT_DOUBLE_EQ(shown["x"].get<double>(), 170);
  EXPECT_DOUBLE_EQ(shown["y"].get<double>(), 190);
  EXPECT_DOUBLE_EQ(shown["w"].get<double>(), 200);
  EXPECT_DOUBLE_EQ(shown["h"].get<double>(), 100);
  EXPECT_FALSE(byPath["Main Camera"]["visible"].get<bool>());
  EXPECT_DOUBLE_EQ(byPath["Main Camera"]["w"].get<double>(), 0);
  EXPECT_FALSE(byPath["Canvas/Closed"]["visible"].get<bool>());
  EXPECT_FALSE(byPath["Canvas/Closed/Inside"]["visible"].get<bool>());
  EXPECT_TRUE(byPath["Canvas/Shown/Badge"]["visible"].get<bool>());
  // What a finger can press, and what clips what lies under it.
  EXPECT_TRUE(shown["taps"].get<bool>());
  EXPECT_FALSE(byPath["Canvas/Shown/Count"]["taps"].get<bool>());
  EXPECT_FALSE(shown["clips"].get<bool>());
  EXPECT_TRUE(byPath["Canvas/Closed"]["clips"].get<bool>());
}

}  // namespace
}  // namespace cb
