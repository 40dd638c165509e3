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
}  // namespace

TEST(LogTest, LinesReachTheTraceExactlyWithTimeAndFrame) {
  test::ScratchFolder folder;
  Time time;
  Trace trace(time);
  ASSERT_TRUE(trace.Open(folder / "trace.jsonl"));
  Log log(&trace);
  log.SetEchoToStderr(false);

  time.BeginFrame(0.5);
  log.Info("Caf\xC3\xA9 \"quoted\"\nsecond line");
  time.BeginFrame(0.25);
  trace.Write({{"event", "scene"}, {"name", "Home"}, {"index", 0}});

  auto lines = ReadTrace(folder / "trace.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "log");
  EXPECT_EQ(lines[0]["text"], "Caf\xC3\xA9 \"quoted\"\nsecond line");
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["name"], "Home");
  EXPECT_EQ(lines[1]["frame"], 2);
  EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 0.75);
}

TEST(LogTest, TextThatIsNotUtf8StillMakesAValidLine) {
  test::ScratchFolder folder;
  Time time;
  Trace trace(time);
  ASSERT_TRUE(trace.Open(folder / "trace.jsonl"));
  Log log(&trace);
  log.SetEchoToStderr(false);
  log.Info("bad \xFF byte");
  auto lines = ReadTrace(folder / "trace.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "log");
}

TEST(LogTest, ClosedOrUnopenableTraceIgnoresWrites) {
  test::ScratchFolder folder;
  Time time;
  Trace trace(time);
  EXPECT_FALSE(trace.Open(folder / "missing/trace.jsonl"));
  EXPECT_FALSE(trace.IsOpen());
  Log log(&trace);
  log.SetEchoToStderr(false);
  log.Info("nowhere to go");
  Log noTrace;
  noTrace.SetEchoToStderr(false);
  noTrace.Info("nowhere either");
}

}  // namespace cb
