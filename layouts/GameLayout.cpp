// The home scene: its background and the app's name under the overlay; and the page the
// activities that come later show for now, with a way home.
#include "app/home/GameManager.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/SceneReady.h"
#include "engine/render/Camera.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

const ButtonTable& GameButtons() {
  static const ButtonTable table = {};
  return table;
}

const ButtonTable& ComingSoonButtons() {
  static const ButtonTable table = {{"Home", "DisablePanel::LoadScene(Game)"}};
  return table;
}

namespace {

// The scene's camera and the overlay canvas its pictures sit on, over a full-screen background.
GameObject* Backdrop(cb::Engine& engine, Color colour) {
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->backgroundColor = colour;
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  GameObject* root = &canvas->gameObject();
  BackgroundCover(engine, root, "UI/home_bg.png", colour);
  return root;
}

}  // namespace

void BuildGameScene(cb::Engine& engine) {
  Wiring wiring(engine);
  GameObject* root = Backdrop(engine, {0.75f, 0.9f, 1, 1});
  Picture(engine, "Logo", root, Center, {0, 500}, {900, 360}, Art(engine, "UI/logo.png"));
  engine.CreateObject("GameManager")->AddComponent<GameManager>();
}

void BuildComingSoonScene(cb::Engine& engine) {
  Wiring wiring(engine);
  GameObject* root = Backdrop(engine, {0.2f, 0.22f, 0.4f, 1});
  cb::Button* home = PictureButton(engine, "Home", root, Center, {0, 0}, {220, 220}, Art(engine, "UI/home.png"), nullptr);
  wiring.Click(home, "DisablePanel::LoadScene(Game)", [] {
    if (DisablePanel::instance) DisablePanel::instance->LoadScene("Game", false);
  });
  // Nothing to set up here: the page is ready at once.
  engine.CreateObject("Ready")->AddComponent<SceneReady>();
}

}  // namespace layout
