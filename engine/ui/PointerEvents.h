// Pointer events of the user interface: what the event system tells a handler (PointerEventData),
// the handler interfaces a component implements to receive each event, and the dispatch helpers
// that find the object hit or its nearest ancestor with a handler for the event.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

enum class PointerEventType {
  Enter, Exit, Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll,
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = -1;          // finger id of a touch; -1 the mouse's left button (-2, -3 the others)
  PointerButton button = PointerButton::Left;
  Vector2 position;            // screen pixels, origin bottom-left
  Vector2 delta;               // movement since the last frame
  Vector2 pressPosition;
  Vector2 scrollDelta;         // wheel steps, y positive away from the user
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;       // what the pointer is over
  Ref<GameObject> pointerPress;       // what took the press (receives up and click)
  Ref<GameObject> rawPointerPress;    // what lay under the press
  Ref<GameObject> pointerDrag;        // what receives the drag
  Ref<GameObject> pointerCurrentRaycast;
};

// Base of every handler interface. A component may receive only some of the events it could
// (an event trigger with a few bindings), so it can turn the others down.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual bool AcceptsEvent(PointerEventType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
 public:
  virtual void OnScroll(PointerEventData& data) = 0;
};

// A press on a world-space collider (PolygonCollider2D) by the primary pointer.
class IMouseDownHandler {
 public:
  virtual ~IMouseDownHandler() = default;
  virtual void OnMouseDown() = 0;
};

namespace events {

// The interface and the call for each event type.
template <PointerEventType E> struct Traits;
#define CB_POINTER_TRAITS(E, I, M)                                                  \
  template <> struct Traits<PointerEventType::E> {                                  \
    using Interface = I;                                                            \
    static void Call(I& h, PointerEventData& d) { h.M(d); }                         \
  };
CB_POINTER_TRAITS(Enter, IPointerEnterHandler, OnPointerEnter)
CB_POINTER_TRAITS(Exit, IPointerExitHandler, OnPointerExit)
CB_POINTER_TRAITS(Down, IPointerDownHandler, OnPointerDown)
CB_POINTER_TRAITS(Up, IPointerUpHandler, OnPointerUp)
CB_POINTER_TRAITS(Click, IPointerClickHandler, OnPointerClick)
CB_POINTER_TRAITS(InitializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag)
CB_POINTER_TRAITS(BeginDrag, IBeginDragHandler, OnBeginDrag)
CB_POINTER_TRAITS(Drag, IDragHandler, OnDrag)
CB_POINTER_TRAITS(EndDrag, IEndDragHandler, OnEndDrag)
CB_POINTER_TRAITS(Scroll, IScrollHandler, OnScroll)
#undef CB_POINTER_TRAITS

template <PointerEventType E>
typename Traits<E>::Interface* AsHandler(Component& c) {
  if (!c.isActiveAndEnabled()) return nullptr;
  auto* h = dynamic_cast<typename Traits<E>::Interface*>(&c);
  return h && h->AcceptsEvent(E) ? h : nullptr;
}

template <PointerEventType E>
bool HasHandler(const GameObject& o) {
  for (auto& c : o.components())
    if (AsHandler<E>(*c)) return true;
  return false;
}

// What a finger can press: the object handles a press or a click (a button, a toggle, a drawing
// area) and a press can land on it (it or something under it is a raycast target), or it takes
// presses on its world-space collider.
bool TakesTaps(const GameObject& o);

// Sends the event to every handler on `target`; true when there was one.
template <PointerEventType E>
bool Execute(GameObject* target, PointerEventData& data) {
  if (!target || !target->activeInHierarchy()) return false;
  bool any = false;
  // By index: a handler may add components to its object.
  for (size_t i = 0; i < target->components().size(); ++i) {
    if (auto* h = AsHandler<E>(*target->components()[i])) {
      Traits<E>::Call(*h, data);
      any = true;
    }
  }
  return any;
}

// The object itself or its nearest ancestor with a handler for the event.
template <PointerEventType E>
GameObject* GetHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    if (o->activeInHierarchy() && HasHandler<E>(*o)) return o;
  return nullptr;
}

// Sends to GetHandler(start); returns the object that handled it.
template <PointerEventType E>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data) {
  GameObject* target = GetHandler<E>(start);
  if (target) Execute<E>(target, data);
  return target;
}

}  // namespace events
}  // namespace cb
