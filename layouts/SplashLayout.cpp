// The start-up scene: a friendly background, the name of the app and the progress bar.
#include "app/shell/AppContent.h"
#include "app/promo/SplashManager.h"
#include "app/shell/GameKeys.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

// The scene has no buttons, but ButtonTables calls this function for each registered scene without
// a null check, so an empty table is still needed.
const ButtonTable& SplashButtons() {
  static const ButtonTable table = {};
  return table;
}

namespace {

// The progress bar: a frame and the fill that grows from the left.
struct Progress {
  GameObject* bar;
  cb::Image* fill;
};
Progress ProgressBar(cb::Engine& engine, GameObject* root) {
  cb::RectTransform* bar = Rect(engine, "ProgressBar", root, Center, {0, -40}, {800, 80});
  Picture(engine, "Frame", &bar->gameObject(), Stretch, {}, {}, Art(engine, "UI/progress_frame.png"),
          Color{1, 1, 1, 0.9f});
  // 780 × 60 inside the 800 × 80 bar leaves a rim of 10 units on each side for the frame.
  cb::Image* fill = Picture(engine, "Fill", &bar->gameObject(), Center, {}, {780, 60}, Art(engine, "UI/progress_fill.png"),
                            Color{1, 0.55f, 0.3f, 1});
  fill->type = cb::ImageType::Filled;
  fill->fillMethod = cb::FillMethod::Horizontal;
  // Starts empty; the amount is a share of the width, so 0.5 would show 390 of the 780 units.
  fill->fillAmount = 0;
  return {&bar->gameObject(), fill};
}

}  // namespace

void BuildSplashScene(cb::Engine& engine) {
  Wiring wiring(engine);
  BuildOverlay(engine);

  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  // The same colour as the background's fallback below, so the screen keeps one tone if the
  // picture is missing.
  camera->backgroundColor = {0.99f, 0.95f, 0.8f, 1};

  cb::Canvas* canvas = OverlayCanvas(engine, "SplashCanvas", 0);
  GameObject* root = &canvas->gameObject();
  // Made before the logo and the bar so that it lies behind them.
  BackgroundCover(engine, root, "UI/splash_bg.png", Color{0.99f, 0.95f, 0.8f, 1});
  Picture(engine, "Logo", root, Center, {0, 260}, {900, 360}, Art(engine, "UI/logo.png"));
  Progress progress = ProgressBar(engine, root);

  auto* splash = engine.CreateObject("SplashManager")->AddComponent<SplashManager>();
  // The bar is built before the manager, which is then handed the fill to drive and the object
  // that holds it.
  wiring.Set(splash, CB_FIELD(SplashManager, fill), progress.fill);
  wiring.Set(splash, CB_FIELD(SplashManager, ProgressBar), progress.bar);
  splash->adInfo = GetContent(engine).settings().CrossPromoList;
  splash->firstScene = cb::GetLaunchOptions(engine).scene;
}

const SceneRegistration kSplashScene{scenes::Startup, scenes::StartupIndex, BuildSplashScene, SplashButtons};

}  // namespace layout
