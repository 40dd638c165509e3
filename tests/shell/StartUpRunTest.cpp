// Start-up of the real app, headless: with the packaged content it reaches the home scene with
// the loading panel hidden; with a missing or malformed catalogue template it stops there and
// says which file is wrong and how.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/shell/DisablePanel.h"
#include "app/shell/Globale.h"
#include "engine/core/Files.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

// What the overlay's loading panel looked like at the start of each frame, and which objects
// outlive the scene.
struct PanelFrame {
  std::string scene;
  bool exists = false, shown = false;
  std::vector<std::string> persistent;
};

class PanelWatch final : public EngineService {
 public:
  PanelWatch(Engine& engine, std::vector<PanelFrame>& frames) : engine_(engine), frames_(frames) {}
  void OnInput() override {
    GameObject* panel = engine_.Find("LoadingPanel", /*includeInactive=*/true);
    PanelFrame frame{engine_.scenes.activeSceneName(), panel != nullptr, panel && panel->activeSelf(), {}};
    for (const auto& root : engine_.persistentRoots()) frame.persistent.push_back(root->name);
    std::sort(frame.persistent.begin(), frame.persistent.end());
    frames_.push_back(std::move(frame));
  }

 private:
  Engine& engine_;
  std::vector<PanelFrame>& frames_;
};

class StartUpRun : public ::testing::Test {
 protected:
  void TearDown() override { Globale::Reset(); }
  test::ScratchFolder dir_;
};

TEST_F(StartUpRun, ReachesTheHomeSceneWithTheLoadingPanelHidden) {
  std::ofstream(dir_ / "script.txt") << "wait 2\nexpect-scene Game\nlocate LoadingPanel\n";
  std::vector<PanelFrame> frames;
  test::RealAppRun run = test::RunRealApp(dir_, {"--script", dir_ / "script.txt"}, [&](Engine& engine) {
    engine.AddService<PanelWatch>(engine, frames);
  });
  EXPECT_EQ(run.status, 3) << "the panel is there but inactive, so it cannot be located";
  // The start-up scene (build index 0), then the home scene (build index 1).
  auto scenes = test::EventsOf(run.trace, "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["index"], 0);
  EXPECT_EQ(scenes[1]["index"], 1);
  EXPECT_EQ(scenes[1]["name"], "Game");
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().scene, "Game");
  EXPECT_TRUE(frames.back().exists);
  EXPECT_FALSE(frames.back().shown);
  // One of each object that lives for the whole run.
  EXPECT_EQ(frames.back().persistent, (std::vector<std::string>{"CoinsManager", "DisablePanel", "ImageManager", "SoundManager"}));
}

TEST_F(StartUpRun, HomeSceneHidesTheLoaderPanelWhenItStarts) {
  std::vector<PanelFrame> frames;
  // A change of scene through the loader, once the home scene is up.
  struct Reload final : EngineService {
    explicit Reload(Engine& engine) : engine(engine) {}
    void OnInput() override {
      if (done || engine.scenes.activeSceneName() != "Game" || !DisablePanel::instance) return;
      DisablePanel::instance->LoadScene("Game", false);
      done = true;
    }
    Engine& engine;
    bool done = false;
  };
  test::RealAppRun run = test::RunRealApp(dir_, {"--seconds", "3"}, [&](Engine& engine) {
    engine.AddService<PanelWatch>(engine, frames);
    engine.AddService<Reload>(engine);
  });
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> scenes = run.Scenes();
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[1], "Game");
  EXPECT_EQ(scenes[2], "Game");
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const PanelFrame& f) { return f.shown; }));
  ASSERT_FALSE(frames.empty());
  EXPECT_FALSE(frames.back().shown);
}

// A copy of the packaged content (links to its parts) with the catalogue template replaced.
std::string ContentWithTemplate(const test::ScratchFolder& dir, const char* templateText) {
  std::string root = dir / "content";
  std::filesystem::create_directories(root);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CRAYONBOX_SOURCE_DIR) + "/content"))
    if (entry.path().filename() != "ImageManager.json")
      std::filesystem::create_symlink(entry.path(), std::filesystem::path(root) / entry.path().filename());
  if (templateText) std::ofstream(root + "/ImageManager.json") << templateText;
  return root;
}

TEST_F(StartUpRun, BadCatalogueTemplateStopsStartUpWithALogLine) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* what;  // what the log line says is wrong
  } cases[] = {
      {"missing", nullptr, "Cannot load"},
      {"not JSON", "{ \"Categories\": [", "is not valid JSON"},
      {"not an object", "[1, 2]", "is not a JSON object"},
      {"no categories", "{ \"stickers\": [] }", "Categories is missing"},
      {"a price in words",
       R"({ "Categories": [ { "CategoryName": "Animals", "CategoryID": 0,
            "imageInfos": [ { "DisplayImage": "Display/Animals/blank.png" },
                            { "DisplayImage": "Display/Animals/cat.png", "Coins": "thirty" } ] } ] })",
       "Categories[0].imageInfos[1].Coins is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder dir;
    std::string content = ContentWithTemplate(dir, c.text);
    test::RealAppRun run = test::RunRealApp(dir, {"--seconds", "2", "--content", content});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.Reached("Game"));
    std::vector<std::string> lines;
    for (const std::string& text : run.Logs())
      if (text.find("ImageManager.json") != std::string::npos) lines.push_back(text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.what), std::string::npos) << lines[0];
    // The promotion check comes after the catalogue: it never starts.
    for (const std::string& url : run.RequestedUrls()) EXPECT_EQ(url.find("version.txt"), std::string::npos) << url;
  }
}

}  // namespace
}  // namespace cb
