// Walks a scene's table of controls (layouts/Wiring.h) in a running engine: every field the
// builder set is set, every wire is in the table and every row is wired, no listened button is
// left out of the table, and a tap on each control by name reaches the handlers its rows name.
// The taps run dry (handlers are recorded, not run), so one build serves every control.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/AnimatedButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "layouts/Wiring.h"
#include "tests/layouts/SceneRig.h"

namespace cb::test {

inline std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "nothing" : out;
}

// Whether the object lives on across scenes (the overlay the start-up scene builds): its root
// is one of the persistent roots.
inline bool Persistent(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root->persistent();
}

// The problems found, one line each; empty when the scene is wired as its table says.
inline std::vector<std::string> CheckWiring(SceneRig& rig, const layout::ButtonTable& table,
                                            layout::SceneWiring& record) {
  Engine& engine = rig.engine();
  std::vector<std::string> problems;
  for (const auto& field : record.fields)
    if (!field.isSet()) problems.push_back(field.name + " is not set");

  // Rows and wires match one to one.
  auto objectOf = [&](const layout::ButtonRow& row) { return engine.Find(row.object, true); };
  for (const auto& row : table) {
    GameObject* object = objectOf(row);
    if (!object) {
      problems.push_back("no object \"" + row.object + "\"");
      continue;
    }
    bool wired = std::any_of(record.wires.begin(), record.wires.end(), [&](const layout::SceneWiring::Wire& w) {
      return w.object.get() == object && w.handler == row.handler;
    });
    if (!wired) problems.push_back(row.object + " is not wired to " + row.handler);
  }
  for (const auto& wire : record.wires) {
    GameObject* wired = wire.object.get();
    if (!wired) continue;  // gone with its list (a tile taken away)
    bool listed = std::any_of(table.begin(), table.end(), [&](const layout::ButtonRow& row) {
      return objectOf(row) == wired && row.handler == wire.handler;
    });
    if (!listed) problems.push_back(wired->name + " is wired to " + wire.handler + ", which its table does not list");
  }
  // A scene's record owns the scene's controls; the overlay's record the persistent ones.
  const bool persistentRecord = Persistent(record.gameObject());
  for (const Ref<GameObject>& ref : record.listenedControls) {
    GameObject* control = ref.get();
    if (!control || Persistent(*control) != persistentRecord) continue;
    bool listed = std::any_of(table.begin(), table.end(), [&](const layout::ButtonRow& row) { return objectOf(row) == control; });
    if (!listed) problems.push_back(control->name + " has listeners but no row in the table");
  }

  // A tap (with a short drag, for controls that take one) on each control, then the pointer
  // moves away; the handlers reached must include every one its rows name.
  record.dryRun = true;
  std::vector<std::string> done;
  for (const auto& row : table) {
    if (std::find(done.begin(), done.end(), row.object) != done.end()) continue;
    done.push_back(row.object);
    GameObject* object = objectOf(row);
    if (!object) continue;
    // A control on a closed panel: open the panel (and grow what waits at no size to pop up)
    // for the tap, close it again after.
    std::vector<GameObject*> opened;
    std::vector<std::pair<GameObject*, Vector3>> grown;
    for (GameObject* o = object; o; o = o->parent()) {
      if (!o->activeSelf()) opened.push_back(o);
      Vector3 scale = o->transform().localScale;
      if (scale.x == 0 || scale.y == 0) grown.push_back({o, scale});
    }
    // Its sibling pop-ups, waiting at no size, still catch taps: they step aside meanwhile.
    std::vector<GameObject*> hidden;
    for (auto& [o, scale] : grown)
      if (GameObject* parent = o->parent())
        for (auto& sibling : parent->children())
          if (sibling.get() != o && sibling->activeSelf() && sibling->transform().localScale.x == 0) hidden.push_back(sibling.get());
    for (GameObject* o : opened) o->SetActive(true);
    for (GameObject* o : hidden) o->SetActive(false);
    for (auto& [o, scale] : grown) o->transform().localScale = {1, 1, 1};
    if (auto* toggle = object->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(false);
    // A control that waits for something (undo with no history yet) is tapped as if it were ready.
    auto* selectable = object->GetComponent<Selectable>();
    const bool wasInteractable = selectable && selectable->interactable;
    if (selectable) selectable->interactable = true;
    rig.Frames(1);
    Rect rect;
    if (!GetScreenRect(*object, rect)) {
      problems.push_back(row.object + " has nothing on the screen to tap");
    } else {
      record.calls.clear();
      Vector2 c = rect.center();
      std::string script = "down " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
      // The drag stays inside the control, so that a button still counts it a click.
      const float step = std::min(rect.width, rect.height) * 0.08f;
      for (int i = 1; i <= 4; ++i) script += "move " + std::to_string(c.x + step * i) + " " + std::to_string(c.y) + "\n";
      script += "up\nmove 1 1\nwait 0.2\n";
      std::string failed = rig.Script(script);
      if (!failed.empty()) problems.push_back(failed);
      for (const auto& r : table) {
        if (r.object != row.object) continue;
        if (std::find(record.calls.begin(), record.calls.end(), r.handler) == record.calls.end())
          problems.push_back("tapping " + row.object + " does not reach " + r.handler + " (it reaches " +
                             Join(record.calls) + ")");
      }
    }
    if (selectable) selectable->interactable = wasInteractable;
    for (auto& [o, scale] : grown) o->transform().localScale = scale;
    for (GameObject* o : hidden) o->SetActive(true);
    for (GameObject* o : opened) o->SetActive(false);
  }
  record.dryRun = false;
  return problems;
}

// The scene's own record, on the "SceneWiring" object its builder made (or the overlay's, on
// "DisablePanel").
inline layout::SceneWiring* SceneRecord(Engine& engine, const char* name = "SceneWiring") {
  GameObject* object = engine.Find(name, true);
  return object ? object->GetComponent<layout::SceneWiring>() : nullptr;
}

}  // namespace cb::test
