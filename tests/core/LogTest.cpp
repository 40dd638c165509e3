#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/ScratchFolder.h"

namespace cb {

namespace {
std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A log writing to a trace that each test opens (or fails to open) in its scratch folder.
class LogTest : public ::testing::Test {
 protected:
  LogTest() { log.SetEchoToStderr(false); }
  std::string TracePath() const { return folder / "trace.jsonl"; }

  test::ScratchFolder folder;
  Time time;
  Trace trace{time};
  Log log{&trace};
};
}  // namespace

TEST_F(LogTest, LinesReachTheTraceExactlyWithTimeAndFrame) {
  ASSERT_TRUE(trace.Open(TracePath()));

  time.BeginFrame(0.5);
  log.Info("Caf\xC3\xA9 \"quoted\"\nsecond line");
  time.BeginFrame(0.25);
  trace.Write({{"event", "scene"}, {"name", "Home"}, {"index", 0}});

  auto lines = ReadTrace(TracePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "log");
  EXPECT_EQ(lines[0]["text"], "Caf\xC3\xA9 \"quoted\"\nsecond line");
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["name"], "Home");
  EXPECT_EQ(lines[1]["frame"], 2);
  EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 0.75);
}

TEST_F(LogTest, TextThatIsNotUtf8StillMakesAValidLine) {
  ASSERT_TRUE(trace.Open(TracePath()));
  log.Info("bad \xFF byte");
  auto lines = ReadTrace(TracePath());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "log");
}

TEST_F(LogTest, ClosedOrUnopenableTraceIgnoresWrites) {
  EXPECT_FALSE(trace.Open(folder / "missing/trace.jsonl"));
  EXPECT_FALSE(trace.IsOpen());
  log.Info("nowhere to go");
  Log noTrace;
  noTrace.SetEchoToStderr(false);
  noTrace.Info("nowhere either");
}

// Some lines carry a stored value ("Unlocked Image : " and the unlock list); one that has grown
// to megabytes must not make a line of megabytes in the log and the trace.
TEST_F(LogTest, LongLinesAreCutToTheirBeginningAndSaySo) {
  ASSERT_TRUE(trace.Open(TracePath()));
  std::string huge = "Unlocked Image : ";
  while (huge.size() < (20u << 20)) huge += "12_image_345|";
  log.Info(huge);
  const std::string fits(Log::kMaxLineLength, 'x');
  log.Info(fits);
  // A cut never splits a character in two.
  log.Info(std::string(Log::kMaxLineLength - 1, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9");

  auto lines = ReadTrace(TracePath());
  ASSERT_EQ(lines.size(), 3u);
  std::string cut = lines[0]["text"];
  EXPECT_LE(cut.size(), Log::kMaxLineLength + 40);
  EXPECT_EQ(cut.substr(0, 30), huge.substr(0, 30));
  EXPECT_NE(cut.find(std::to_string(huge.size() - Log::kMaxLineLength) + " more bytes"), std::string::npos) << cut;
  EXPECT_EQ(lines[1]["text"], fits);
  std::string accented = lines[2]["text"];
  EXPECT_EQ(accented.substr(0, Log::kMaxLineLength - 1), std::string(Log::kMaxLineLength - 1, 'a'));
  EXPECT_EQ(accented[Log::kMaxLineLength - 1], ' ') << "the half character is left out";
}

}  // namespace cb
