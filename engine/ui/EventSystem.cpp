// Pointer processing: raycasts through the canvases, press, release, drag with its threshold,
// enter and exit, the wheel, and presses on world-space colliders.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace cb {

namespace {

// Walks in drawing order, so the last hit is the topmost.
void RaycastNode(GameObject& o, Vector3 world, GameObject*& top, std::vector<GameObject*>* all) {
  // An inactive object ends the walk here, so nothing below it can be hit either.
  if (!o.activeSelf() || o.destroyRequested()) return;
  // Collected over all components before it is used, so a mask blocks only the children: the
  // object's own graphic can still be hit wherever it stands in the component list. An enabled
  // mask on an object with no rectangle blocks them too.
  bool masked = false;
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (!c.enabled()) continue;
    if (c.kinds() & ui_kind::Graphic) {
      // The test against `top` keeps an object with two graphics under the point from being listed
      // twice.
      if (auto& g = static_cast<Graphic&>(c); g.raycastTarget && g.HitTest(world) && top != &o) {
        top = &o;
        if (all) all->push_back(&o);
      }
    } else if (c.kinds() & ui_kind::RectMask) {
      auto* rt = o.GetComponent<RectTransform>();
      Vector2 local = o.transform().InverseTransformPoint(world).xy();
      masked |= !rt || !rt->rect().Contains(local);
    }
  }
  if (masked) return;
  for (size_t i = 0; i < o.childCount(); ++i) RaycastNode(*o.child(i), world, top, all);
}

}  // namespace

void EventSystem::AddCanvas(Canvas* canvas) {
  // The list holds plain pointers without duplicates; a canvas takes itself out when it is
  // disabled or destroyed.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}
void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }
void EventSystem::AddCollider(PolygonCollider2D* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}
void EventSystem::RemoveCollider(PolygonCollider2D* collider) { std::erase(colliders_, collider); }

void EventSystem::SortCanvases() {
  // Topmost first; among equals the later one (drawn later) first. Insertion sort: few canvases,
  // no allocation, stable.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    double key = c->OrderKey();
    size_t j = i;
    while (j > 0 && canvases_[j - 1]->OrderKey() <= key) {
      canvases_[j] = canvases_[j - 1];
      --j;
    }
    canvases_[j] = c;
  }
}

// Has to run before a raycast, which relies on both the order of the list and the rectangles
// worked out here. Sorting order and render mode are plain fields, so this is also where a change
// to them reaches the renderer, even for a canvas that is not laid out.
void EventSystem::LayoutCanvases() {
  SortCanvases();
  for (Canvas* c : canvases_) {
    c->RefreshDrawer();
    if (c->isActiveAndEnabled()) c->Layout();
  }
}

GameObject* EventSystem::RaycastCanvas(Canvas& canvas, Vector2 screen, std::vector<GameObject*>* all) {
  if (!canvas.isActiveAndEnabled()) return nullptr;
  GameObject* top = nullptr;
  // The caller's list may already hold hits, so only the part added by this canvas is turned
  // round, from drawing order to topmost first.
  size_t first = all ? all->size() : 0;
  RaycastNode(canvas.gameObject(), canvas.ScreenToWorld(screen), top, all);
  if (all) std::reverse(all->begin() + first, all->end());
  return top;
}

// Stops at the first canvas with a hit, so the list holds the hits of that one canvas and not
// those of canvases beneath it.
void EventSystem::RaycastAll(Vector2 screen, std::vector<GameObject*>& out) {
  out.clear();
  for (Canvas* c : canvases_)
    if (RaycastCanvas(*c, screen, &out)) return;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
  for (Canvas* c : canvases_)
    if (GameObject* hit = RaycastCanvas(*c, screen, nullptr)) return hit;
  return nullptr;
}

// Answers from the hit stored when the pointer was last processed, without a new raycast. World
// colliders do not count, since only canvas graphics are stored there.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = GetPointer(pointerId);
  return p && p->pointerCurrentRaycast;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.inUse && p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

EventSystem::Pointer& EventSystem::GetOrAddPointer(int id) {
  Pointer* free = nullptr;
  for (Pointer& p : pointers_) {
    if (p.inUse && p.data.pointerId == id) return p;
    if (!p.inUse && !free) free = &p;
  }
  if (!free) {
    pointers_.emplace_back();
    free = &pointers_.back();
  }
  // Slots are reused, so everything the previous pointer left is wiped. `fresh` makes the first
  // delta zero instead of a jump from the default position.
  free->data = PointerEventData{};
  free->data.pointerId = id;
  free->inUse = true;
  free->held = false;
  free->fresh = true;
  return *free;
}

float EventSystem::ThresholdPixels() const {
  float width = 1080;
  if (Renderer* r = engine_.GetService<Renderer>(); r && r->screenWidth() > 0) width = static_cast<float>(r->screenWidth());
  // The threshold is given for a screen 1080 pixels wide and grows with the width: 10 on a
  // 1440-pixel screen becomes 10 × 1440 / 1080, about 13.3 pixels.
  return dragThreshold * width / 1080.0f;
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
  GameObject* old = d.pointerEnter.get();
  if (old == target) return;
  // Looks for the nearest object that holds both the old and the new target; it and its parents
  // get neither event. Going from list/rowA/icon to list/rowB, icon and rowA get Exit, rowB gets
  // Enter and list hears nothing. With no target, Exit goes all the way up to the root.
  GameObject* common = nullptr;
  if (old && target)
    for (GameObject* a = old; a && !common; a = a->parent())
      if (a == target || target->IsChildOf(a)) common = a;
  for (GameObject* a = old; a && a != common; a = a->parent()) events::Execute<PointerEventType::Exit>(a, d);
  // Changed between the two loops, so Exit handlers still see the old object and Enter handlers
  // the new one.
  d.pointerEnter = target;
  for (GameObject* a = target; a && a != common; a = a->parent()) events::Execute<PointerEventType::Enter>(a, d);
}

void EventSystem::Press(PointerEventData& d, GameObject* hit) {
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.rawPointerPress = hit;
  GameObject* pressed = events::ExecuteHierarchy<PointerEventType::Down>(hit, d);
  // An object that handles only clicks has no Down handler to claim the press, so it is looked up
  // here; Release needs it in `pointerPress` to send the click.
  if (!pressed) pressed = events::GetHandler<PointerEventType::Click>(hit);
  d.pointerPress = pressed;
  d.pointerDrag = events::GetHandler<PointerEventType::Drag>(hit);
  // Sent after `useDragThreshold` was set, so the handler can clear it for this press and have the
  // drag begin without the distance check.
  if (GameObject* drag = d.pointerDrag.get()) events::Execute<PointerEventType::InitializePotentialDrag>(drag, d);
  GameObject* selectable = nullptr;
  for (GameObject* o = hit; o && !selectable; o = o->parent())
    if (o->GetComponent<Selectable>()) selectable = o;
  // A press with no selectable at or above the hit clears the selection.
  selected_ = selectable;
}

void EventSystem::Drag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from where the press began, not from the last frame, so a slow drag adds up until
    // it passes. Once dragging, moving back near the start does not end it.
    if (d.useDragThreshold && Vector2::Distance(d.pressPosition, d.position) < ThresholdPixels()) return;
    events::Execute<PointerEventType::BeginDrag>(drag, d);
    d.dragging = true;
  }
  if (d.delta == Vector2{}) return;
  // A drag taken by something else (the scroll view around a button) ends the press: no click.
  if (d.pointerPress.get() != drag) {
    events::Execute<PointerEventType::Up>(d.pointerPress.get(), d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read again because the handlers called above can clear the drag target.
  if ((drag = d.pointerDrag.get())) events::Execute<PointerEventType::Drag>(drag, d);
}

void EventSystem::Release(PointerEventData& d, GameObject* hit) {
  GameObject* press = d.pointerPress.get();
  events::Execute<PointerEventType::Up>(press, d);
  // Looked up from what lies under the pointer now: sliding off a button before letting go gives
  // no click, while sliding from its icon to its label still does, as both lead to the same
  // handler.
  GameObject* clickHandler = events::GetHandler<PointerEventType::Click>(hit);
  if (press && press == clickHandler && d.eligibleForClick) events::Execute<PointerEventType::Click>(press, d);
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) events::Execute<PointerEventType::EndDrag>(drag, d);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released, bool hover) {
  PointerEventData& d = p.data;
  d.delta = p.fresh ? Vector2{} : position - d.position;
  d.position = position;
  p.fresh = false;
  // One raycast serves enter and exit, the press and the release, so they agree on the object even
  // if a handler moves things in between.
  GameObject* hit = Raycast(position);
  d.pointerCurrentRaycast = hit;
  // Of the mouse buttons, which have negative ids, only the left one drives enter and exit; the
  // other two share its position and would send the events again.
  bool enterExit = hover || d.pointerId >= 0;  // fingers hover only while they are down
  if (enterExit && (hover || pressed || p.held)) HandleEnterExit(d, hit);
  if (pressed) {
    Press(d, hit);
    // Set before the release check below, so a press and release within one frame still make a
    // full click. Dragging starts at the earliest on the next call.
    p.held = true;
  } else if (p.held) {
    Drag(d);
  }
  if (released && p.held) {
    Release(d, hit);
    p.held = false;
    if (!hover) HandleEnterExit(d, nullptr);
  }
}

void EventSystem::OnPointerEvents() {
  // Comes before the early return, so canvases are laid out even while pointer events are switched
  // off.
  LayoutCanvases();
  Input* input = GetInput(engine_);
  if (!input || !sendPointerEvents) return;
  for (Pointer& p : pointers_) p.seen = false;

  if (input->touchCount() > 0) {
    const auto& touches = input->touches();
    for (size_t i = 0; i < touches.size(); ++i) {
      const Touch& t = touches[i];
      Pointer& p = GetOrAddPointer(t.fingerId);
      p.seen = true;
      bool began = t.phase == TouchPhase::Began;
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      // Only the first touch in the list presses world colliders, and it does so before the UI
      // handles the press.
      if (began && i == 0) PressColliders(t.position);
      ProcessPointer(p, t.position, began, ended, false);
      if (ended) p.inUse = false;
    }
  } else {
    Vector2 mouse = input->mousePosition();
    for (int b = 0; b < 3; ++b) {
      // Buttons 0, 1 and 2 become pointers -1, -2 and -3, apart from the finger ids.
      int id = -1 - b;
      bool down = input->GetMouseButtonDown(b), up = input->GetMouseButtonUp(b);
      // The left button's pointer exists all the time for hovering; the others only from their
      // press to their release.
      if (b > 0 && !down && !GetPointer(id)) continue;
      Pointer& p = GetOrAddPointer(id);
      p.seen = true;
      p.data.button = static_cast<PointerButton>(b);
      if (down && b == 0) PressColliders(mouse);
      ProcessPointer(p, mouse, down, up, b == 0);
      if (b > 0 && !p.held) p.inUse = false;
    }
    float wheel = input->mouseScrollDelta();
    if (wheel != 0) {
      Pointer& p = GetOrAddPointer(-1);
      p.data.scrollDelta = {0, wheel};
      // Goes to the object found by this frame's pass for the left button. The delta is cleared
      // afterwards so that later events do not carry it.
      events::ExecuteHierarchy<PointerEventType::Scroll>(p.data.pointerCurrentRaycast.get(), p.data);
      p.data.scrollDelta = {};
    }
  }

  // A pointer that went away without a release (touches after the mouse, a lost finger).
  for (Pointer& p : pointers_) {
    if (!p.inUse || p.seen) continue;
    // A held pointer still gets its Up, and its EndDrag if it was dragging, so no handler is left
    // in the middle of a press.
    if (p.held) Release(p.data, nullptr);
    p.held = false;
    HandleEnterExit(p.data, nullptr);
    p.inUse = false;
  }
}

void EventSystem::PressColliders(Vector2 screen) {
  if (PolygonCollider2D* collider = ColliderUnder(screen)) collider->Press();
}

PolygonCollider2D* EventSystem::ColliderUnder(Vector2 screen) {
  if (colliders_.empty()) return nullptr;
  std::vector<Camera*> cameras;
  auto collect = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
    // Inactive roots are skipped whole; inactive cameras further down are sorted out in the loop
    // below.
    for (auto& root : roots)
      if (root->activeSelf()) root->GetComponentsInChildren<Camera>(cameras);
  };
  collect(engine_.sceneRoots());
  collect(engine_.persistentRoots());
  PolygonCollider2D* best = nullptr;
  float bestDepth = 0;
  int bestOrder = 0;
  for (PolygonCollider2D* collider : colliders_) {
    if (!collider->isActiveAndEnabled()) continue;
    if (collider->blockedByUi && Raycast(screen)) continue;
    // The mask keeps the shift within 0 to 31. Layer 5 gives bit value 32, which the camera's
    // culling mask must contain.
    uint32_t layerBit = 1u << (collider->gameObject().layer & 31);
    for (Camera* cam : cameras) {
      if (!cam->isActiveAndEnabled() || !(cam->cullingMask & layerBit)) continue;
      if (!collider->OverlapPoint(cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy())) continue;
      int order = collider->SortingOrder();
      // Camera depth decides first, then sorting order: depth 1 with order 0 beats depth 0 with
      // order 5. On a full tie the collider registered later wins.
      if (!best || cam->depth > bestDepth || (cam->depth == bestDepth && order >= bestOrder)) {
        best = collider;
        bestDepth = cam->depth;
        bestOrder = order;
      }
    }
  }
  return best;
}

namespace events {

namespace {

// A press lands on a raycast target: the object's own graphic, or one below it that hands the
// press up to it.
bool Hittable(const GameObject& o) {
  if (!o.activeSelf()) return false;
  for (auto& c : o.components())
    if (c->kinds() & ui_kind::Graphic)
      if (auto& g = static_cast<const Graphic&>(*c); g.raycastTarget && g.enabled()) return true;
  for (auto& child : o.children())
    if (Hittable(*child)) return true;
  return false;
}

}  // namespace

bool TakesTaps(const GameObject& o) {
  // A collider needs no graphic, because presses find it by its shape and not through the canvas
  // raycast.
  if (auto* collider = o.GetComponent<PolygonCollider2D>(); collider && collider->isActiveAndEnabled()) return true;
  // A handler alone is not enough: the canvas raycast hits only graphics, so without one here or
  // below no press would reach it.
  return (HasHandler<PointerEventType::Down>(o) || HasHandler<PointerEventType::Click>(o)) && Hittable(o);
}

}  // namespace events

}  // namespace cb
