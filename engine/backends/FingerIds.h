// The machine's finger ids (large, reused at random) as the small ones the app expects: a new
// finger takes the smallest id no finger down holds, as phones number their touches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>

namespace cb {

class FingerIds {
 public:
  // The small id of `finger`; with `create`, a new finger gets one. -1 for an unknown finger.
  int Find(int64_t finger, bool create) {
    if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    ids_[finger] = id;
    return id;
  }
  void Release(int64_t finger) { ids_.erase(finger); }

 private:
  std::map<int64_t, int> ids_;
};

}  // namespace cb
