// The mini-game scenes' buttons and the handler each one calls, one table a scene (walked by a
// test). Buttons built from a list (a picture, a level) call their own handler with their id.
#pragma once

#include <vector>

class CBManager;
class MatchShadowManager;

namespace layout {

struct NumbersButton {
  const char* name;
  void (CBManager::*handler)();
};
const std::vector<NumbersButton>& NumbersButtons();

struct ShadowButton {
  const char* name;
  void (MatchShadowManager::*handler)();
};
const std::vector<ShadowButton>& ShadowButtons();

}  // namespace layout
