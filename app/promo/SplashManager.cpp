#include "app/promo/SplashManager.h"

#include "app/catalogue/ImageManager.h"
#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kStoreWait = 2.0f;

}  // namespace

void SplashManager::Awake() {
  if (ProgressBar) ProgressBar->SetActive(false);
  if (!instance) instance = this;
}

void SplashManager::Start() { StartRoutine(StartUp()); }

cb::Routine SplashManager::StartUp() {
  cb::Engine& e = engine();
  if (ProgressBar) ProgressBar->SetActive(true);
  std::shared_ptr<cb::Tween> fillTween;
  if (fill) {
    cb::Image* image = fill;
    fillTween = e.tweens
                    .To<float>(*image, cb::TweenProperty::FillAmount, [image] { return image->fillAmount; },
                               [image](float v) { image->fillAmount = v; }, 0.9f, 12.0f)
                    .shared_from_this();
  }

  // The catalogue template, read without blocking the frame.
  const std::string templateFile = "ImageManager.json";
  auto request = e.requests.Get(GetContent(e).Url(templateFile), 0, nullptr, cb::request_limits::kList);
  while (!request->isDone()) co_await cb::NextFrame();
  if (request->result() != cb::WebResult::Success) {
    e.log.Info("Cannot load the catalogue template " + templateFile + ": " + request->error());
    co_return;
  }
  ImageManagerData catalogue;
  std::string error;
  std::vector<std::string> notes;
  if (!ImageManagerData::Parse(request->text(), catalogue, error, &notes)) {
    e.log.Info("The catalogue template " + templateFile + " is malformed: " + error);
    co_return;
  }
  // A refused file name is said as it is; a default taken names the template.
  for (const std::string& note : notes)
    e.log.Info(note.starts_with("Refused") ? note : "The catalogue template " + templateFile + ": " + note);
  e.Instantiate(ImageManager::MakeTemplate(std::move(catalogue)));

  co_await StartRoutine(CheckCrossPromoVersion());

  // A store another program holds at start is read as soon as it lets go. The home scene's
  // counters and the grown-ups' welcome come from it, so it is waited for a little, with the
  // bar still filling; a store held for longer leaves the app to run from defaults meanwhile.
  for (float waited = 0; !e.prefs.IsRead() && waited < kStoreWait; waited += e.time.deltaTime())
    co_await cb::NextFrame();

  auto load = firstScene.empty() ? e.scenes.LoadSceneAsync(scenes::GameIndex) : e.scenes.LoadSceneAsync(firstScene);
  if (!load) co_return;
  load->allowSceneActivation = false;
  while (load->progress < 0.9f) co_await cb::NextFrame();
  if (fillTween) fillTween->Kill();
  if (fill) fill->fillAmount = 1;
  co_await cb::WaitForSeconds(0.5f);
  load->allowSceneActivation = true;
}
