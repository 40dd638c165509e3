// Script parsing: a table of commands with their arguments; numbers through from_chars so that
// "1e" or "2x" are refused instead of half read.
#include "engine/backends/headless/Script.h"

#include <charconv>
#include <cmath>

namespace cb {

namespace {

// NameAndText: one word naming the object, then the rest of the line (which may be empty).
enum class Args { None, Numbers, Text, NameAndText };

// One row of the command table. ParseLine reads count and nonNegativeFrom only for Args::Numbers;
// the other shapes ignore them.
struct CommandSpec {
  std::string_view word;
  ScriptCommand::Kind kind;
  Args args;
  int count;                  // how many numbers
  std::string_view usage;     // for messages
  int nonNegativeFrom;        // numbers from this index on must be >= 0 (durations, distances)
};

// Where nonNegativeFrom equals count, every number may be negative, as in "tap-at" with 2 and 2.
// "drag" has 4, so its four coordinates may be negative but its duration at index 4 may not.
constexpr CommandSpec kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, Args::Numbers, 1, "wait S", 0},
    {"tap", ScriptCommand::Kind::Tap, Args::Text, 0, "tap NAME", 0},
    {"tap-at", ScriptCommand::Kind::TapAt, Args::Numbers, 2, "tap-at X Y", 2},
    {"down", ScriptCommand::Kind::Down, Args::Numbers, 2, "down X Y", 2},
    {"move", ScriptCommand::Kind::Move, Args::Numbers, 2, "move X Y", 2},
    {"up", ScriptCommand::Kind::Up, Args::None, 0, "up", 0},
    {"drag", ScriptCommand::Kind::Drag, Args::Numbers, 5, "drag X1 Y1 X2 Y2 S", 4},
    {"pinch", ScriptCommand::Kind::Pinch, Args::Numbers, 5, "pinch X Y D1 D2 S", 2},
    {"wheel", ScriptCommand::Kind::Wheel, Args::Numbers, 1, "wheel D", 1},
    {"locate", ScriptCommand::Kind::Locate, Args::Text, 0, "locate NAME", 0},
    {"capture", ScriptCommand::Kind::Capture, Args::Text, 0, "capture FILE", 0},
    {"expect-scene", ScriptCommand::Kind::ExpectScene, Args::Text, 0, "expect-scene NAME", 0},
    {"expect-visible", ScriptCommand::Kind::ExpectVisible, Args::Text, 0, "expect-visible NAME", 0},
    {"expect-hidden", ScriptCommand::Kind::ExpectHidden, Args::Text, 0, "expect-hidden NAME", 0},
    {"expect-text", ScriptCommand::Kind::ExpectText, Args::NameAndText, 0, "expect-text NAME TEXT", 0},
    {"tree", ScriptCommand::Kind::Tree, Args::None, 0, "tree", 0},
    {"background", ScriptCommand::Kind::Background, Args::None, 0, "background", 0},
};

// '\r' counts as a space, so scripts with Windows line ends parse the same. '\n' is absent because
// ParseScript has already split the lines.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// "tap Crayon#3 # red" is cut at the second '#', since the first follows a letter. The space left
// before the cut is removed by the caller's Trim.
std::string_view StripComment(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
  return s;
}

bool ParseNumber(std::string_view word, double& out) {
  // from_chars does not accept a leading plus sign, so one is taken off first.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The end check refuses leftovers such as the "x" in "2x". from_chars also reads "inf" and
  // "nan", which isfinite refuses.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    // Trailing spaces leave an empty run at the end, which is not a word.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Empty when the line parsed into `out`, else why not.
std::string ParseLine(std::string_view body, ScriptCommand& out) {
  // The command word runs to the first space, and what follows is read in the shape that its table
  // row names. On an error `out` may be partly filled, and the caller must drop it.
  size_t split = 0;
  while (split < body.size() && !IsSpace(body[split])) ++split;
  std::string_view word = body.substr(0, split);
  std::string_view rest = Trim(body.substr(split));
  const CommandSpec* command = nullptr;
  for (const CommandSpec& c : kCommands)
    if (c.word == word) command = &c;
  if (!command) return "unknown command \"" + std::string(word) + "\"";
  out.kind = command->kind;
  std::string usage = "expected \"" + std::string(command->usage) + "\"";
  switch (command->args) {
    case Args::None:
      if (!rest.empty()) return usage;
      break;
    case Args::Text:
      if (rest.empty()) return usage;
      out.text = std::string(rest);
      break;
    case Args::NameAndText: {
      if (rest.empty()) return usage;
      size_t nameEnd = 0;
      while (nameEnd < rest.size() && !IsSpace(rest[nameEnd])) ++nameEnd;
      out.text = std::string(rest.substr(0, nameEnd));
      // This may be empty: "expect-text Title" checks that the label shows nothing.
      out.expected = std::string(Trim(rest.substr(nameEnd)));
      break;
    }
    case Args::Numbers: {
      std::vector<std::string_view> words = Words(rest);
      // Too many numbers are refused just like too few, so Execute can index numbers without
      // checking its size.
      if (static_cast<int>(words.size()) != command->count) return usage;
      for (size_t i = 0; i < words.size(); ++i) {
        double v = 0;
        // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "..." + std::string.
        std::string quoted = "\"";
        quoted.append(words[i]).append("\"");
        if (!ParseNumber(words[i], v)) return quoted + " is not a number; " + usage;
        if (static_cast<int>(i) >= command->nonNegativeFrom && v < 0) return quoted + " must not be negative; " + usage;
        out.numbers.push_back(v);
      }
      break;
    }
  }
  return {};
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int lineNumber = 0;
  size_t pos = 0;
  // The <= lets a last line without a line break, or an empty text, take its pass. For "up\n" the
  // second pass starts at 3, finds an empty line and skips it, and then pos is 4 and the loop
  // ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Blank and comment lines are skipped after being counted, so the line numbers in messages
    // match the file.
    std::string_view body = Trim(StripComment(raw));
    if (body.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    // Taken from the raw line, so messages show its comment too.
    command.source = std::string(Trim(raw));
    std::string why = ParseLine(body, command);
    if (!why.empty()) {
      // A failed parse hands back no commands, so the lines before the error cannot be run by
      // mistake.
      result.commands.clear();
      result.error = "line " + std::to_string(lineNumber) + ": \"" + command.source + "\": " + why;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace cb
