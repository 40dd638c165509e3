// A scene or picture the app does not have is a bad argument (status 2) whose message names the
// choices, not a blank page or a splash screen that runs on.
#include <gtest/gtest.h>

#include "layouts/Scenes.h"
#include "main/AppRunner.h"
#include "main/SelectionCheck.h"

namespace cb {
namespace {

// The content folder comes from the source tree, so the valid ranges are those of the shipped
// pictures. An empty optional means the option was not given.
LaunchOptions Selecting(std::optional<int> category, std::optional<int> picture, std::optional<int> glow = {}) {
  LaunchOptions options;
  options.contentDir = std::string(CRAYONBOX_SOURCE_DIR) + "/content";
  options.category = category;
  options.picture = picture;
  options.glow = glow;
  return options;
}

TEST(SelectionCheck, OutOfRangePicturesAreNamedWithTheirChoices) {
  struct Case {
    LaunchOptions options;
    const char* says;  // empty: accepted
  } cases[] = {
      {Selecting(0, 5), ""},
      {Selecting(std::nullopt, std::nullopt), ""},
      {Selecting(99, std::nullopt), "the categories are 0 Animals, 1 "},
      {Selecting(-1, 0), "--category -1 is not a category"},
      {Selecting(0, 999), "its pictures are 0 to "},
      {Selecting(std::nullopt, 999), "category 0 (Animals)"},
      {Selecting(std::nullopt, std::nullopt, 500), "is not a glow picture; they are 0 to "},
  };
  // A picture given without a category is judged against category 0, as the message naming Animals
  // shows. The expected texts stop before the upper limits, so adding pictures does not break
  // them.
  for (const Case& c : cases) {
    std::string message = CheckSelection(c.options);
    // Accepted cases need an exact comparison, because searching for an empty string succeeds in
    // every message.
    if (std::string(c.says).empty()) EXPECT_EQ(message, "");
    else EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

TEST(SelectionCheck, TheRunEndsWithTwoBeforeAnyFrame) {
  AppDefinition app;
  app.buildList = layout::BuildList();
  app.checkOptions = CheckSelection;
  bool started = false;
  // Replaces the usual start with a flag, which must still be false after both refused runs.
  app.start = [&started](Engine&) { started = true; };
  const std::string content = std::string(CRAYONBOX_SOURCE_DIR) + "/content";
  EXPECT_EQ(RunCrayonbox({"--headless", "--seconds", "0.1", "--scene", "Nowhere"}, app), 2);
  // The picture limit depends on the content, so this run names the folder, while the unknown
  // scene is refused without it.
  EXPECT_EQ(RunCrayonbox({"--headless", "--seconds", "0.1", "--content", content, "--scene", "Coloring", "--picture",
                          "999"},
                         app),
            2);
  EXPECT_FALSE(started);
  testing::internal::CaptureStderr();
  // Runs the first case again just to read its message. The status was checked above.
  RunCrayonbox({"--headless", "--seconds", "0.1", "--scene", "Nowhere"}, app);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"Coloring\""), std::string::npos) << said;
}

}  // namespace
}  // namespace cb
