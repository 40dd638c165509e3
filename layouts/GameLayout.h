// The home scene's buttons and the handler each one calls, in one table (walked by a test).
#pragma once

#include <vector>

class GameManager;

namespace layout {

struct HomeButton {
  const char* name;
  void (GameManager::*handler)();
};
const std::vector<HomeButton>& HomeButtons();

}  // namespace layout
