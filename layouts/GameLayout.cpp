// The home scene: its background and the app's name under the overlay.
#include "app/shell/DisablePanel.h"
#include "app/home/GameManager.h"
#include "app/shell/SceneReady.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {
void Background(cb::Engine& engine, GameObject* root, const char* art, Color fallback) {
  cb::Image* background = Picture(engine, "Background", root, Center, {}, {1080, 1920}, Art(engine, art), fallback);
  auto* cover = background->gameObject().AddComponent<cb::AspectRatioFitter>();
  cover->aspectMode = cb::AspectMode::EnvelopeParent;
  cover->aspectRatio = 540.0f / 960.0f;
}
}  // namespace

void BuildGameScene(cb::Engine& engine) {
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->backgroundColor = {0.75f, 0.9f, 1, 1};
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  GameObject* root = &canvas->gameObject();
  Background(engine, root, "UI/home_bg.png", {0.75f, 0.9f, 1, 1});
  Picture(engine, "Logo", root, Center, {0, 500}, {900, 360}, Art(engine, "UI/logo.png"));
  engine.CreateObject("GameManager")->AddComponent<GameManager>();
}

void BuildComingSoonScene(cb::Engine& engine) {
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->backgroundColor = {0.2f, 0.22f, 0.4f, 1};
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  GameObject* root = &canvas->gameObject();
  Background(engine, root, "UI/home_bg.png", {0.2f, 0.22f, 0.4f, 1});
  PictureButton(engine, "Home", root, Center, {0, 0}, {220, 220}, Art(engine, "UI/home.png"),
                [&engine] {
                  if (DisablePanel::instance) DisablePanel::instance->LoadScene("Game", false);
                });
  // Nothing to set up here: the page is ready at once.
  engine.CreateObject("Ready")->AddComponent<SceneReady>();
}

}  // namespace layout
