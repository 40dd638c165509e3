#include "layouts/Wiring.h"

#include "app/shell/AnimatedButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Toggle.h"

namespace layout {

void SceneWiring::Call(const std::string& handler, const std::function<void()>& run) {
  if (dryRun) {
    calls.push_back(handler);
    return;
  }
  run();
}

Wiring::Wiring(cb::Engine& engine) : record_(engine.CreateObject("SceneWiring")->AddComponent<SceneWiring>()) {}

void Wiring::Listen(cb::GameObject* object, cb::UiEvent<>& event, const std::string& handler,
                    std::function<void()> run) {
  record_->wires.push_back({object, handler});
  cb::Ref<SceneWiring> record(record_);
  event.AddListener([record, handler, run = std::move(run)] {
    if (record) record->Call(handler, run);
  });
}

void Wiring::Click(cb::Button* button, const std::string& handler, std::function<void()> run) {
  Listen(&button->gameObject(), button->onClick, handler, std::move(run));
}

void Wiring::Click(AnimatedButton* button, const std::string& handler, std::function<void()> run) {
  Listen(&button->gameObject(), button->onClick(), handler, std::move(run));
}

void Wiring::Toggle(cb::Toggle* toggle, const std::string& handler, std::function<void(bool)> run) {
  record_->wires.push_back({&toggle->gameObject(), handler});
  cb::Ref<SceneWiring> record(record_);
  toggle->onValueChanged.AddListener([record, handler, run = std::move(run)](bool on) {
    if (record) record->Call(handler, [&] { run(on); });
  });
}

void Wiring::Pointer(cb::GameObject* target, cb::PointerEventType type, const std::string& handler,
                     std::function<void()> run) {
  record_->wires.push_back({target, handler});
  auto* trigger = target->GetComponent<cb::EventTrigger>();
  if (!trigger) trigger = target->AddComponent<cb::EventTrigger>();
  cb::Ref<SceneWiring> record(record_);
  trigger->Add(type, [record, handler, run = std::move(run)](cb::PointerEventData&) {
    if (record) record->Call(handler, run);
  });
}

}  // namespace layout
