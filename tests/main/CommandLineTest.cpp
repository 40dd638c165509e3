// The command line: every option of the usage text, both spellings of a value, and the arguments
// that must stop the program with a message.
#include "main/CommandLine.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// An empty argument list must parse without error, so the values below are what LaunchOptions
// holds when nothing is named.
TEST(CommandLine, DefaultsMatchTheDesign) {
  CommandLineResult r = ParseCommandLine({});
  ASSERT_TRUE(r.ok());
  const LaunchOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 1920);
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_FALSE(o.safeArea);
  // With no safe area given, SafeAreaOrScreen answers with the whole default screen.
  EXPECT_EQ(o.SafeAreaOrScreen(), Rect(0, 0, 1080, 1920));
  EXPECT_FALSE(o.seconds);
  EXPECT_FALSE(o.category);
}

TEST(CommandLine, ReadsEveryOption) {
  // One call mixes both spellings: --safe-area and --glow carry their value after an equals sign,
  // the other valued options take the next argument. Flags stand right before valued options, so a
  // flag that swallowed its neighbour would show up here.
  CommandLineResult r = ParseCommandLine(
      {"--headless", "--screen", "720x1280", "--safe-area=0,40,720,1200", "--window", "300x500", "--fullscreen",
       "--data-dir", "/tmp/d", "--content", "/c", "--promo-base", "file:///p/", "--script", "s.txt", "--seconds",
       "2.5", "--trace", "t.jsonl", "--capture-dir", "caps", "--scene", "Game", "--category", "2", "--picture", "5",
       "--glow=1", "--mobile", "--mute"});
  ASSERT_TRUE(r.ok()) << r.error;
  const LaunchOptions& o = r.options;
  EXPECT_TRUE(o.headless && o.fullscreen && o.mobile && o.mute);
  EXPECT_EQ(o.screenWidth, 720);
  EXPECT_EQ(o.screenHeight, 1280);
  // The area fits the 720x1280 screen, as 40 + 1200 = 1240 is within 1280.
  EXPECT_EQ(o.SafeAreaOrScreen(), Rect(0, 40, 720, 1200));
  EXPECT_EQ(o.windowWidth, 300);
  EXPECT_EQ(o.windowHeight, 500);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "/c");
  EXPECT_EQ(o.promoBase, "file:///p/");
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.captureDir, "caps");
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.category, 2);
  EXPECT_EQ(o.picture, 5);
  EXPECT_EQ(o.glow, 1);
  EXPECT_FALSE(r.help);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
  // One refused command line and the text its error must contain.
  struct Bad {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Values are missing, misshapen or out of range. A safe area is also held against the screen: on
  // a 100x100 screen, x 50 with width 60 ends at 110 and is refused.
  const Bad cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--screen"}, "--screen"},
      {{"--screen", "1080"}, "--screen"},
      {{"--screen", "0x100"}, "--screen"},
      {{"--screen", "100x-5"}, "--screen"},
      {{"--screen", "99999x100"}, "--screen"},
      {{"--window", "axb"}, "--window"},
      {{"--safe-area", "0,0,100"}, "--safe-area"},
      {{"--safe-area", "0,0,0,10"}, "--safe-area"},
      {{"--safe-area", "-1,0,10,10"}, "--safe-area"},
      {{"--screen", "100x100", "--safe-area", "50,0,60,10"}, "safe area"},
      // Sums that do not fit in an int must be refused, not wrap round into range.
      {{"--safe-area", "2147483647,0,1,1"}, "safe area"},
      {{"--safe-area", "0,2147483647,1,2147483647"}, "safe area"},
      {{"--safe-area", "1,1,2147483647,1"}, "safe area"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "abc"}, "--seconds"},
      {{"--category", "one"}, "--category"},
      {{"--picture", "-2"}, "--picture"},
      {{"--headless=yes"}, "--headless"},
      {{"--script", ""}, "--script"},
  };
  for (const Bad& c : cases) {
    // Several cases share a first argument, so this alone does not tell them apart; the error
    // printed below helps.
    SCOPED_TRACE(c.args[0]);
    CommandLineResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok());
    // The refusal alone is not enough, since a case could be turned down for some other reason
    // than the one it was written for.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace cb
