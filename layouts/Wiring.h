// How a scene's controls reach their handlers, in a form a test can walk.
//
// Each scene declares a table of its controls: which object (by name or path) calls which
// handler when tapped. The builder then wires each control in code through a `Wiring`, naming
// the handler with CB_METHOD so that the recorded name and the call come from the same tokens:
//
//   const ButtonTable& ColoringButtons() {                     // the scene's declared table
//     static const ButtonTable table = {{"Clear", "DrawManager::Clear"}, ...};
//     return table;
//   }
//   Wiring wiring(engine);                                       // first thing in the builder
//   wiring.Click(clearButton, painter, CB_METHOD(DrawManager, Clear));
//   wiring.Set(painter, CB_FIELD(DrawManager, UndoButton), &undo->gameObject());
//
// The wiring test builds every scene of the build list, taps every control of its table in the
// headless engine and checks that the declared handler is the one wired (and that every field
// set through `Set` is set once the scene is built). A scene's table is registered with the scene
// (layouts/SceneRegistry.h).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class Button;
class Toggle;
template <class... Args>
class UiEvent;
}  // namespace cb

class AnimatedButton;

// "Class::method" and a pointer to it, from the same tokens.
#define CB_METHOD(Class, method) #Class "::" #method, &Class::method
// "Class::field" and a pointer to it, from the same tokens.
#define CB_FIELD(Class, field) #Class "::" #field, &Class::field

namespace layout {

// One control of a scene: the object to tap (a name or a path "A/B") and the handler that a tap
// runs. A held control (press and release) lists one row per handler.
struct ButtonRow {
  std::string object;
  std::string handler;
};
using ButtonTable = std::vector<ButtonRow>;

// The record a scene keeps of its wiring: which object calls which handler, and the fields its
// builder set. A test can switch it to dry runs, where a wired control records its handler in
// `calls` instead of running it, so that every control can be tapped in one build.
class SceneWiring final : public cb::Component {
 public:
  struct Wire {
    cb::Ref<cb::GameObject> object;
    std::string handler;
  };
  struct Field {
    std::string name;
    std::function<bool()> isSet;
  };
  std::vector<Wire> wires;
  std::vector<Field> fields;
  // The buttons and toggles that had listeners when the build ended (before any Start filled
  // lists from templates), of the scene and of the persistent objects: each control of the
  // record's kind (in the scene, or persistent like the overlay) should be a row of its table.
  std::vector<cb::Ref<cb::GameObject>> listenedControls;
  bool dryRun = false;
  std::vector<std::string> calls;

  void Awake() override;

  // Runs (or in a dry run records) the handler.
  void Call(const std::string& handler, const std::function<void()>& run);
};

// Marks a control that a template wires to its own object (a book tile, a list entry): made at
// run time in any number, it is checked with its template, not listed in the scene's table.
class TemplateControl final : public cb::Component {};

class Wiring {
 public:
  // Adds the scene's "SceneWiring" object. Make it before the scene's other objects: its record
  // notes the listened controls when it wakes, before their components' own Awake add any.
  explicit Wiring(cb::Engine& engine);
  // The wiring of the persistent overlay (its record is on the overlay's root, "DisablePanel"):
  // the overlay's builders share it, whichever builds first.
  static Wiring Overlay(cb::Engine& engine);

  SceneWiring& record() const { return *record_; }

  // A button's click runs `(object->*method)()`.
  template <class C>
  void Click(cb::Button* button, C* object, const char* handler, void (C::*method)()) {
    Click(button, handler, Bound(object, method));
  }
  // An animated button's click (a tenth of a second after the press) runs `(object->*method)()`.
  template <class C>
  void Click(AnimatedButton* button, C* object, const char* handler, void (C::*method)()) {
    Click(button, handler, Bound(object, method));
  }
  // A toggle's change runs `(object->*method)(isOn)`.
  template <class C>
  void Toggle(cb::Toggle* toggle, C* object, const char* handler, void (C::*method)(bool)) {
    cb::Ref<C> ref(object);
    Toggle(toggle, handler, [ref, method](bool on) {
      if (C* o = ref.get()) (o->*method)(on);
    });
  }
  // A pointer event on `target` runs `(object->*method)()`.
  template <class C>
  void Pointer(cb::GameObject* target, cb::PointerEventType type, C* object, const char* handler,
               void (C::*method)()) {
    Pointer(target, type, handler, Bound(object, method));
  }
  // The same with a call that is not one method of one component (a lambda); `handler` names it.
  void Click(cb::Button* button, const std::string& handler, std::function<void()> run);
  void Click(AnimatedButton* button, const std::string& handler, std::function<void()> run);
  void Toggle(cb::Toggle* toggle, const std::string& handler, std::function<void(bool)> run);
  void Pointer(cb::GameObject* target, cb::PointerEventType type, const std::string& handler,
               std::function<void()> run);

  // Sets a wired field of a component and remembers to check it: pointers, shared pointers and
  // templates must not be empty once the scene is built.
  template <class C, class T, class V>
  void Set(C* object, const char* name, T C::*field, V&& value) {
    static_assert(!std::is_arithmetic_v<T>, "numbers are editor values: assign them directly");
    object->*field = std::forward<V>(value);
    cb::Ref<C> ref(object);
    record_->fields.push_back({name, [ref, field] {
                                 const C* o = ref.get();
                                 return o && static_cast<bool>(o->*field);
                               }});
  }

 private:
  explicit Wiring(SceneWiring* record) : record_(record) {}
  void Listen(cb::GameObject* object, cb::UiEvent<>& event, const std::string& handler, std::function<void()> run);
  template <class C>
  static std::function<void()> Bound(C* object, void (C::*method)()) {
    cb::Ref<C> ref(object);
    return [ref, method] {
      if (C* o = ref.get()) (o->*method)();
    };
  }
  SceneWiring* record_;
};

}  // namespace layout
