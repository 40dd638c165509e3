// The event system: an engine service that, in frame step 2, turns the input state into pointer
// events for the user interface. It lays out every canvas, finds what lies under each pointer
// (topmost first, through masks, canvas order, sibling order and raycast targets) and sends
// down, up, click, begin-drag, drag, end-drag, enter, exit and scroll to the object hit or its
// nearest ancestor that handles the event. Each finger is its own pointer; without touches the
// mouse is pointer -1. It also reports presses of the primary pointer on world-space colliders.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cb {

class Canvas;
class PolygonCollider2D;

class EventSystem final : public EngineService {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  // Pixels a press must move before it becomes a drag, at a screen 1080 pixels wide (scaled to
  // the screen's width).
  float dragThreshold = 10;
  bool sendPointerEvents = true;

  // Objects under a screen point, topmost first; only the topmost canvas that has a hit counts,
  // and within it every raycast target under the point.
  void RaycastAll(Vector2 screen, std::vector<GameObject*>& out);
  // The topmost object under the point, or null.
  GameObject* Raycast(Vector2 screen);
  // The world-space collider a press of the primary pointer at the point goes to, or null.
  PolygonCollider2D* ColliderUnder(Vector2 screen);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Is that pointer (a finger id, or -1 the mouse) over a user-interface object?
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The state of a pointer that is down or hovering, or null.
  const PointerEventData* GetPointer(int pointerId) const;

  // Lays out every canvas now.
  void LayoutCanvases();

  void OnPointerEvents() override;

  // Registration by canvases and colliders while they are enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddCollider(PolygonCollider2D* collider);
  void RemoveCollider(PolygonCollider2D* collider);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  struct Pointer {
    PointerEventData data;
    bool inUse = false;
    bool held = false;   // a press is under way
    bool fresh = true;   // no position yet, so no delta
    bool seen = false;   // reported by the input this frame
  };
  Pointer& GetOrAddPointer(int id);
  void SortCanvases();
  GameObject* RaycastCanvas(Canvas& canvas, Vector2 screen, std::vector<GameObject*>* all);
  void ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released, bool hover);
  void HandleEnterExit(PointerEventData& data, GameObject* target);
  void Press(PointerEventData& data, GameObject* hit);
  void Release(PointerEventData& data, GameObject* hit);
  void Drag(PointerEventData& data);
  void PressColliders(Vector2 screen);
  float ThresholdPixels() const;

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<PolygonCollider2D*> colliders_;
  std::vector<Pointer> pointers_;  // slots reused; grows only with more fingers than ever before
  std::vector<GameObject*> hits_;  // reused
  Ref<GameObject> selected_;
};

inline EventSystem* GetEventSystem(const Engine& engine) { return engine.GetService<EventSystem>(); }

}  // namespace cb
