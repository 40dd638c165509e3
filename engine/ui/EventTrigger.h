// Binds handlers to pointer events of an object from the layout: the drawing area's down, drag
// and up call the drawing code this way. It takes only the events it has a handler for, so the
// others still reach its ancestors.
//
//   auto* trigger = area->AddComponent<EventTrigger>();
//   trigger->Add(PointerEventType::Down, [dm](PointerEventData&) { dm->ClickDown(); });
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace cb {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  using Handler = std::function<void(PointerEventData&)>;
  void Add(PointerEventType type, Handler handler);
  void Clear() { entries_.clear(); }

  bool AcceptsEvent(PointerEventType type) const override;
  void OnPointerEnter(PointerEventData& d) override { Run(PointerEventType::Enter, d); }
  void OnPointerExit(PointerEventData& d) override { Run(PointerEventType::Exit, d); }
  void OnPointerDown(PointerEventData& d) override { Run(PointerEventType::Down, d); }
  void OnPointerUp(PointerEventData& d) override { Run(PointerEventType::Up, d); }
  void OnPointerClick(PointerEventData& d) override { Run(PointerEventType::Click, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override { Run(PointerEventType::InitializePotentialDrag, d); }
  void OnBeginDrag(PointerEventData& d) override { Run(PointerEventType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Run(PointerEventType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Run(PointerEventType::EndDrag, d); }
  void OnScroll(PointerEventData& d) override { Run(PointerEventType::Scroll, d); }

 private:
  void Run(PointerEventType type, PointerEventData& data);
  struct Entry {
    PointerEventType type;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace cb
