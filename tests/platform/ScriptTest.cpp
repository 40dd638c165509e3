// The script parser: every command with good arguments, and the lines it must refuse with the
// line number and text in the message.
#include "engine/backends/headless/Script.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using Kind = ScriptCommand::Kind;

// One script line and the single command it must become. The numbers keep the order of the
// arguments.
struct GoodLine {
  const char* line;
  Kind kind;
  std::vector<double> numbers;
  std::string text;
  std::string expected = {};  // expect-text: the text after NAME
};

TEST(Script, ParsesEveryCommand) {
  // A '#' starts a comment after a blank but stays part of a name in "Sticker#2". Names may hold
  // blanks, as "0_Image 3" does, except in expect-text, where the first blank ends the name:
  // "Score 25" splits into "Score" and "25".
  const GoodLine cases[] = {
      {"wait 1.5", Kind::Wait, {1.5}, ""},
      {"wait 0", Kind::Wait, {0}, ""},
      {"tap UndoButton", Kind::Tap, {}, "UndoButton"},
      {"tap 0_Image 3", Kind::Tap, {}, "0_Image 3"},
      {"tap Canvas/Panel/Close", Kind::Tap, {}, "Canvas/Panel/Close"},
      {"tap-at 540 960", Kind::TapAt, {540, 960}, ""},
      {"down -5 +7", Kind::Down, {-5, 7}, ""},
      {"move 1e2 2.25", Kind::Move, {100, 2.25}, ""},
      {"up", Kind::Up, {}, ""},
      {"drag 10 20 300 400 0.5", Kind::Drag, {10, 20, 300, 400, 0.5}, ""},
      {"pinch 540 960 100 400 1", Kind::Pinch, {540, 960, 100, 400, 1}, ""},
      {"wheel -3", Kind::Wheel, {-3}, ""},
      {"locate ColorsParent", Kind::Locate, {}, "ColorsParent"},
      {"capture shots/home.png", Kind::Capture, {}, "shots/home.png"},
      {"expect-scene Home", Kind::ExpectScene, {}, "Home"},
      {"  \twait   2   # two seconds", Kind::Wait, {2}, ""},
      {"tap Sticker#2", Kind::Tap, {}, "Sticker#2"},
      {"expect-visible Panel/Close", Kind::ExpectVisible, {}, "Panel/Close"},
      {"expect-hidden 0_Image 3", Kind::ExpectHidden, {}, "0_Image 3"},
      {"expect-text Score 25", Kind::ExpectText, {}, "Score", "25"},
      {"expect-text Title  Two words  # comment", Kind::ExpectText, {}, "Title", "Two words"},
      {"expect-text Empty", Kind::ExpectText, {}, "Empty", ""},
      {"tree", Kind::Tree, {}, ""},
      {"background", Kind::Background, {}, ""},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptParseResult r = ParseScript(c.line);
    // The ASSERT lines leave the test on failure, so commands[0] is never read from an empty
    // vector.
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].kind, c.kind);
    // Exact comparison works because every number in the table, such as 2.25, has an exact binary
    // form.
    EXPECT_EQ(r.commands[0].numbers, c.numbers);
    EXPECT_EQ(r.commands[0].text, c.text);
    EXPECT_EQ(r.commands[0].expected, c.expected);
    EXPECT_EQ(r.commands[0].line, 1);
  }
}

TEST(Script, SkipsCommentsAndBlankLinesAndCountsLines) {
  ScriptParseResult r = ParseScript("# start\n\n   \nwait 1\r\n# tap\ntap Play\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[0].line, 4);
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_EQ(r.commands[1].source, "tap Play");
  EXPECT_TRUE(ParseScript("").ok());
}

TEST(Script, RefusesBadLinesNamingThem) {
  // "1e" starts like a number, so the whole word has to convert. Other rows cover non-finite
  // values, negative durations, hexadecimal, a capitalised command and surplus arguments.
  const char* bad[] = {
      "jump 3",           "wait",          "wait soon",    "wait -1",       "wait 1 2",
      "wait 1e",          "wait nan",      "wait inf",     "tap",           "tap   # nobody",
      "tap-at 10",        "tap-at 10 20 30", "tap-at x 20", "down 1",        "move",
      "up now",           "drag 1 2 3 4",  "drag 1 2 3 4 -1", "pinch 1 2 3 4", "pinch 1 2 -3 4 1",
      "wheel",            "wheel 1 2",     "locate",       "capture",       "expect-scene",
      "Wait 1",           "tap-at 0x10 5", "expect-visible", "expect-hidden  ", "expect-text",
      "tree now",         "background now",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // The bad line is always the third, after a valid command, so the empty command list below
    // shows that one error discards earlier results too.
    std::string script = std::string("wait 1\n# fine so far\n") + line + "\nwait 1\n";
    ScriptParseResult r = ParseScript(script);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.commands.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
    // Without a blank, find gives npos and substr keeps the whole line: "tap-at 10" yields
    // "tap-at", "wait" stays "wait".
    std::string firstWord = std::string(line).substr(0, std::string(line).find(' '));
    EXPECT_NE(r.error.find(firstWord), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace cb
