// Event trigger bindings.
#include "engine/ui/EventTrigger.h"

namespace cb {

void EventTrigger::Add(PointerEventType type, Handler handler) { entries_.push_back({type, std::move(handler)}); }

bool EventTrigger::AcceptsEvent(PointerEventType type) const {
  for (const Entry& e : entries_)
    if (e.type == type) return true;
  return false;
}

void EventTrigger::Run(PointerEventType type, PointerEventData& data) {
  // By index: a handler may add bindings.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].type == type) {
      Handler h = entries_[i].handler;
      h(data);
    }
}

}  // namespace cb
