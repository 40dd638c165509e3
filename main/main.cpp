// The program's entry: the build list and the start-up of the app, handed to the runner.
// For now a placeholder pair of scenes stands in for the authored ones of layouts/.
#include "engine/render/Camera.h"
#include "main/AppRunner.h"

namespace {

// Moves on to the next scene after a moment, as a splash screen does.
class SplashDelay final : public cb::Component {
 public:
  void Update() override {
    waited_ += engine().time.deltaTime();
    if (waited_ >= 1.0f && !loading_) loading_ = engine().scenes.LoadScene(1);
  }

 private:
  float waited_ = 0;
  bool loading_ = false;
};

cb::Camera* AddCamera(cb::Engine& engine, cb::Color background) {
  cb::Camera* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->backgroundColor = background;
  return camera;
}

}  // namespace

int main(int argc, char** argv) {
  cb::AppDefinition app;
  app.buildList = {
      {"Splash",
       [](cb::Engine& engine) {
         AddCamera(engine, {1, 1, 1, 1});
         engine.CreateObject("Splash")->AddComponent<SplashDelay>();
       }},
      {"Game", [](cb::Engine& engine) { AddCamera(engine, {0.55f, 0.8f, 1, 1}); }},
  };
  app.start = [](cb::Engine& engine) { engine.scenes.LoadScene(0); };
  return cb::RunCrayonbox(argc, argv, app);
}
