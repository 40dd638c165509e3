/*
 * Connects controls to their handlers through a record component, so that a tap can either run its
 * handler or just leave the handler's name. Each wiring call first notes the object and handler
 * name in the record, then adds a listener that passes the call on to it. Once the record wakes,
 * it walks the scene's and the persistent objects' trees and lists the controls that already have
 * listeners, to be held against the noted wires.
 */
#include "layouts/Wiring.h"

#include "app/shell/AnimatedButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Toggle.h"

namespace layout {

namespace {

// Depth first, parents before children. A TemplateControl returns before the recursion, so its
// whole subtree is left out, while a control without listeners is skipped but its children are
// still visited. An object is added once even if several of its components are listened to.
void CollectListened(cb::GameObject& object, std::vector<cb::Ref<cb::GameObject>>& out) {
  auto* button = object.GetComponent<cb::Button>();
  auto* animated = object.GetComponent<AnimatedButton>();
  auto* toggle = object.GetComponent<cb::Toggle>();
  // Controls made from a list are checked with their list, not row by row.
  if (object.GetComponent<TemplateControl>()) return;
  if ((button && button->onClick.listenerCount() > 0) || (animated && animated->onClick().listenerCount() > 0) ||
      (toggle && toggle->onValueChanged.listenerCount() > 0))
    out.emplace_back(&object);
  for (auto& child : object.children()) CollectListened(*child, out);
}

}  // namespace

// Made first by its builder, this wakes first when the build ends, before the other components'
// Awake and Start add listeners of their own.
void SceneWiring::Awake() {
  for (auto& root : engine().sceneRoots()) CollectListened(*root, listenedControls);
  for (auto& root : engine().persistentRoots()) CollectListened(*root, listenedControls);
}

void SceneWiring::Call(const std::string& handler, const std::function<void()>& run) {
  if (dryRun) {
    calls.push_back(handler);
    return;
  }
  run();
}

Wiring::Wiring(cb::Engine& engine) : record_(engine.CreateObject("SceneWiring")->AddComponent<SceneWiring>()) {}

// The first call makes the host if there is none, and later calls find it and reuse its record, so
// the wires of several builders add up in one list.
Wiring Wiring::Overlay(cb::Engine& engine) {
  // The record sits on the overlay's own root, which lives across scenes.
  cb::GameObject* host = engine.Find("DisablePanel", true);
  if (!host) {
    host = engine.CreateObject("DisablePanel");
    engine.DontDestroyOnLoad(host);
  }
  if (auto* record = host->GetComponent<SceneWiring>()) return Wiring(record);
  return Wiring(host->AddComponent<SceneWiring>());
}

void Wiring::Listen(cb::GameObject* object, cb::UiEvent<>& event, const std::string& handler,
                    std::function<void()> run) {
  record_->wires.push_back({object, handler});
  // A Ref, not a raw pointer: if the record is gone when the event fires, the handler still runs
  // directly.
  cb::Ref<SceneWiring> record(record_);
  event.AddListener([record, handler, run = std::move(run)] {
    if (record) record->Call(handler, run);
    else run();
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
    // Capturing `on` and `run` by reference is fine because Call runs the function before it
    // returns or drops it, and never stores it.
    if (record) record->Call(handler, [&] { run(on); });
    else run(on);
  });
}

void Wiring::Pointer(cb::GameObject* target, cb::PointerEventType type, const std::string& handler,
                     std::function<void()> run) {
  record_->wires.push_back({target, handler});
  auto* trigger = target->GetComponent<cb::EventTrigger>();
  // One trigger serves all pointer events of a target, such as a press and a release wired by two
  // calls.
  if (!trigger) trigger = target->AddComponent<cb::EventTrigger>();
  cb::Ref<SceneWiring> record(record_);
  trigger->Add(type, [record, handler, run = std::move(run)](cb::PointerEventData&) {
    if (record) record->Call(handler, run);
    else run();
  });
}

}  // namespace layout
