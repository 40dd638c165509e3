// The headless runner's script: one command a line, '#' starts a comment (at the start of a
// line or after a space, so names may still hold one). The whole file is parsed before the run
// starts, so a typo on the last line stops the run before it has done anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cb {

struct ScriptCommand {
  enum class Kind {
    Wait, Tap, TapAt, Down, Move, Up, Drag, Pinch, Wheel, Locate, Capture, ExpectScene,
    ExpectVisible, ExpectHidden, ExpectText, Tree, Background
  };
  Kind kind = Kind::Wait;
  std::vector<double> numbers;  // in the order the command takes them
  std::string text;             // NAME or FILE: the rest of the line, spaces kept
  std::string expected;         // expect-text: the text after NAME, the rest of the line
  int line = 0;                 // 1-based
  std::string source;           // the line as written, for messages
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." naming the line and its text; empty when it parsed
  bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace cb
