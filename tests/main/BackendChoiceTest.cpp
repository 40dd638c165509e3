// The backends by name: a run takes the row it names, else the first that needs no name, and the
// headless backend is never taken unless asked for.
#include "main/BackendChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/LaunchOptions.h"
#include "main/AppRunner.h"

namespace cb {
namespace {

Backend& NoBackend(Engine&, const LaunchOptions&) { std::abort(); }
void NoParts() {}

TEST(BackendChoice, ARunTakesTheBackendItNamesElseTheFirstThatNeedsNoName) {
  LaunchOptions windowed;
  LaunchOptions headless;
  headless.headless = true;
  EXPECT_EQ(RequestedBackend(windowed), "");
  EXPECT_EQ(RequestedBackend(headless), "headless");
  EXPECT_STREQ(ChooseBackend(DesktopBackends(), windowed).name, "sdl");
  EXPECT_STREQ(ChooseBackend(DesktopBackends(), headless).name, "headless");

  // Order decides among the rows that need no name; a name the table lacks falls back to them.
  const BackendEntry table[] = {
      {"offscreen", &NoParts, &NoBackend, BackendUse::WhenNamed},
      {"headless", &NoParts, &NoBackend, BackendUse::WhenNamed},
      {"web", &NoParts, &NoBackend},
      {"other", &NoParts, &NoBackend},
  };
  EXPECT_STREQ(ChooseBackend(table, windowed).name, "web");
  EXPECT_STREQ(ChooseBackend(table, headless).name, "headless");
  EXPECT_STREQ(ChooseBackend(std::span(table).subspan(2), headless).name, "web");
  EXPECT_EQ(FindBackend(table, "sdl"), nullptr);
}

TEST(BackendChoice, TheDesktopsRowsAreComplete) {
  std::set<std::string> names;
  for (const BackendEntry& entry : DesktopBackends()) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    EXPECT_NE(entry.useParts, nullptr) << entry.name;
    EXPECT_NE(entry.add, nullptr) << entry.name;
  }
  EXPECT_EQ(FindBackend(DesktopBackends(), "headless")->use, BackendUse::WhenNamed);
  EXPECT_EQ(DesktopBackends().front().use, BackendUse::Default);
}

}  // namespace
}  // namespace cb
