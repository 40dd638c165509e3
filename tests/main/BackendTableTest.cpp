// The backends by name: the table's order, what a run asks for by name, and that the headless
// backend is never taken unless asked for.
#include "main/BackendTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/LaunchOptions.h"

namespace cb {
namespace {

TEST(BackendTable, ARunTakesTheBackendItNamesElseTheFirstThatNeedsNoName) {
  LaunchOptions windowed;
  LaunchOptions headless;
  headless.headless = true;
  EXPECT_STREQ(ChooseBackend(windowed).name, "sdl");
  EXPECT_STREQ(ChooseBackend(headless).name, "headless");
  EXPECT_EQ(RequestedBackend(windowed), "");
  EXPECT_EQ(RequestedBackend(headless), "headless");

  // The first of the table that may be taken unnamed is the window; headless only by name.
  const BackendEntry* first = nullptr;
  for (const BackendEntry& entry : Backends())
    if (!first && entry.use == BackendUse::Default) first = &entry;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &ChooseBackend(windowed));
  EXPECT_EQ(FindBackend("headless")->use, BackendUse::WhenNamed);
  EXPECT_EQ(FindBackend("web"), nullptr);
}

TEST(BackendTable, EveryRowIsComplete) {
  std::set<std::string> names;
  for (const BackendEntry& entry : Backends()) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    EXPECT_NE(entry.useParts, nullptr) << entry.name;
    EXPECT_NE(entry.add, nullptr) << entry.name;
    EXPECT_EQ(FindBackend(entry.name), &entry);
  }
}

}  // namespace
}  // namespace cb
