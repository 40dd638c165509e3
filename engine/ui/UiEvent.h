// A list of listeners that UI controls call when something happens to them (a click, a value
// change). Listeners may add or remove listeners while the event runs; those added run from the
// next invocation on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace cb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    // A listener can change the list; hold each one while it runs and walk by index.
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      std::shared_ptr<Listener> hold = listeners_[i].fn;
      if (*hold) (*hold)(args...);
    }
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace cb
