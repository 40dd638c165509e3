// The mini-games' content: the shipped pictures and levels pass their checker and load whole;
// incomplete data is refused by the checker and, if it reaches the app, skipped with a log line.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/minigames/NumbersData.h"
#include "app/minigames/ShadowData.h"
#include "engine/core/Files.h"
#include "tests/core/ScratchFolder.h"
#include "tests/core/TestEngine.h"
#include "tests/support/ContentTool.h"
#include "tests/minigames/LoggingEngine.h"

namespace cb::test {
namespace {

const std::string kContent = std::string(CRAYONBOX_SOURCE_DIR) + "/content";

// A file that can't be read becomes an empty string. json::parse throws on that, while the tests
// that hand the text straight to a parser notice it through their counts.
std::string Read(const std::string& relative) { return files::ReadText(kContent + "/" + relative).value_or(""); }

TEST(MiniGameContent, TheShippedPicturesAndLevelsLoadWhole) {
  auto engine = MakeEngine();
  std::vector<NumberPicture> pictures = ParseNumberPictures(Read("Numbers/pictures.json"), engine->log);
  // A lower bound, so pictures can be added without touching this test; the levels below must
  // number exactly ten.
  ASSERT_GE(pictures.size(), 8u);
  for (const NumberPicture& p : pictures) {
    EXPECT_TRUE(files::Exists(kContent + "/" + p.icon)) << p.icon;
    EXPECT_TRUE(files::Exists(kContent + "/" + p.outline)) << p.outline;
  }
  std::vector<ShadowLevel> levels = ParseShadowLevels(Read("Shadow/levels.json"), engine->log);
  // Has to be an ASSERT, since levels[0] and levels[9] are indexed right after it.
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(levels[0].pieces.size(), 2u);
  EXPECT_EQ(levels[9].pieces.size(), 6u);
  for (const ShadowLevel& level : levels)
    for (const ShadowPiece& piece : level.pieces) {
      EXPECT_TRUE(files::Exists(kContent + "/" + piece.picture)) << piece.picture;
      EXPECT_TRUE(files::Exists(kContent + "/" + piece.shadow)) << piece.shadow;
    }
}

// One way to break a picture: spoil edits its JSON in place, and reason is a fragment that the
// resulting log line must contain.
struct BadPicture {
  const char* what;
  std::function<void(nlohmann::json&)> spoil;
  const char* reason;
};

TEST(MiniGameContent, AnIncompletePictureIsSkippedAndTheOthersStay) {
  const nlohmann::json shipped = nlohmann::json::parse(Read("Numbers/pictures.json"));
  const BadPicture cases[] = {
      {"a number with no shape",
       [](nlohmann::json& p) {
         auto& shapes = p["shapes"];
         // Runs from the end because erase moves later elements down; going forwards would step
         // over the one after each erased shape. The test compares before it decrements, so the
         // unsigned index stops cleanly at 0.
         for (size_t i = shapes.size(); i-- > 0;)
           if (shapes[i]["number"] == 2) shapes.erase(i);
       },
       "number 2 has no shape"},
      {"a shape outside the palette", [](nlohmann::json& p) { p["shapes"][0]["number"] = 9; }, "outside the palette"},
      {"a shape without an outline", [](nlohmann::json& p) { p["shapes"][1]["points"] = nlohmann::json::array(); },
       "has no outline"},
      {"no colours", [](nlohmann::json& p) { p.erase("colors"); }, "colors"},
      {"a label that is not a point", [](nlohmann::json& p) { p["shapes"][0]["label"] = "middle"; }, "type"},
  };
  for (const BadPicture& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one case's damage doesn't carry over into the next.
    nlohmann::json data = shipped;
    c.spoil(data["pictures"][1]);
    LoggingEngine engine;
    std::vector<NumberPicture> pictures = ParseNumberPictures(data.dump(), engine.log());
    EXPECT_EQ(pictures.size(), shipped["pictures"].size() - 1);
    // Skipped pictures leave no gap: with picture 1 gone, shipped picture 2 moves up to index 1.
    EXPECT_EQ(pictures[1].name, shipped["pictures"][2]["name"]);
    // rfind with position 0 can match only at the start, so this is a prefix test. The picture is
    // numbered from zero in the message.
    EXPECT_EQ(engine.Last().rfind("Colour by numbers: skipped picture 1 (", 0), 0u) << engine.Last();
    EXPECT_NE(engine.Last().find(c.reason), std::string::npos) << engine.Last();
  }
}

// Unlike pictures, a refused level keeps its slot and just has no pieces, so the levels after it
// keep their numbers. Indexes 4, 6 and 9 are spoiled in three ways, and the list still has ten
// entries though the data holds nine.
TEST(MiniGameContent, ALevelWithAPieceMissingItsShadowIsSkipped) {
  nlohmann::json data = nlohmann::json::parse(Read("Shadow/levels.json"));
  data["levels"][4]["pieces"][2].erase("shadow");
  data["levels"][6]["pieces"][0]["trayAt"] = nlohmann::json::array();
  data["levels"].erase(9);
  LoggingEngine engine;
  std::vector<ShadowLevel> levels = ParseShadowLevels(data.dump(), engine.log());
  ASSERT_EQ(levels.size(), 10u);
  for (int n : {4, 6, 9}) EXPECT_TRUE(levels[n].pieces.empty()) << "level " << n + 1;
  for (int n : {0, 1, 2, 3, 5, 7, 8}) EXPECT_FALSE(levels[n].pieces.empty()) << "level " << n + 1;
  // Messages count levels from one, so index 9 is level 10, and its line comes last.
  EXPECT_EQ(engine.Last(), "Match the shadow: skipped level 10: missing");
  // Even unreadable text must yield a first slot, or indexing [0] here would be out of bounds.
  EXPECT_TRUE(ParseShadowLevels("not json", engine.log())[0].pieces.empty());
  EXPECT_EQ(engine.Last(), "Match the shadow: the level list is not readable");
}

// The content checker, as `tools/check_minigames.py` runs before content is committed.
class ContentChecker : public ContentToolTest {
 protected:
  int Check(const std::string& extra) { return RunTool("check_minigames.py", extra); }
};

// The shipped content has to pass first, so that the failures in the second run come from the
// damage done here. That damage is three faults in the pictures and one in the levels, checked in
// a single run, so the checker must go on after its first finding to report all four.
TEST_F(ContentChecker, PassesTheShippedContentAndRefusesIncompleteData) {
  EXPECT_EQ(Check(""), 0) << output;

  nlohmann::json pictures = nlohmann::json::parse(Read("Numbers/pictures.json"));
  auto& shapes = pictures["pictures"][0]["shapes"];
  for (size_t i = shapes.size(); i-- > 0;)
    if (shapes[i]["number"] == 4) shapes.erase(i);
  // The cat's nose shrunk to a crumb, and a wheel's number moved onto the hub drawn on it.
  auto& nose = pictures["pictures"][5]["shapes"][5];
  // The new outline is a triangle 40 wide and 30 high with the label still inside it, so the shape
  // is valid but too small.
  const double x = nose["label"][0], y = nose["label"][1];
  nose["points"] = {{x - 20, y + 15}, {x + 20, y + 15}, {x, y - 15}};
  // A reference into the document, so the assignment below moves the label's x by 40 in the data
  // that gets written out.
  auto& wheel = pictures["pictures"][2]["shapes"][5]["label"][0];
  wheel = wheel.get<double>() + 40;
  nlohmann::json levels = nlohmann::json::parse(Read("Shadow/levels.json"));
  levels["levels"][0]["pieces"][1].erase("shadow");
  std::ofstream(dir / "pictures.json") << pictures.dump();
  std::ofstream(dir / "levels.json") << levels.dump();
  EXPECT_EQ(Check("--content " + kContent + " --numbers " + (dir / "pictures.json") + " --shadow " +
                  (dir / "levels.json")),
            1)
      << output;
  EXPECT_NE(output.find("picture 0 (house): number 4 has no shape"), std::string::npos) << output;
  // Levels are counted from one here but pieces from zero: levels[0], pieces[1] is reported as
  // level 1, piece 1.
  EXPECT_NE(output.find("level 1: piece 1 has no shadow"), std::string::npos) << output;
  EXPECT_NE(output.find("picture 5 (cat): shape 5 (number 2) holds no 88-px spot round its label"), std::string::npos)
      << output;
  EXPECT_NE(output.find("picture 2 (car): shape 5 (number 3) has its label within 34 px of a line"), std::string::npos)
      << output;
}

}  // namespace
}  // namespace cb::test
