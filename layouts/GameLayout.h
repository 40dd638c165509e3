// The home scene's buttons and the handler each one calls, in one table (walked by a test).
#pragma once

#include <vector>

#include "engine/core/Engine.h"

class GameManager;

namespace layout {

struct HomeButton {
  const char* name;
  const char* handlerName;  // "GameManager::method", as the wiring records it
  void (GameManager::*handler)();
};
const std::vector<HomeButton>& HomeButtons();

// The home scene's more-games views: the list's tile template, the animated corner button, the
// cycling icon on the mode page, and the reminders.
void BuildMoreGamesViews(cb::Engine& engine, cb::GameObject* modePage, GameManager* gm, bool landscape);

}  // namespace layout
