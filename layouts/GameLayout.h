// The home scene's buttons and the handler each one calls, in one table (walked by a test).
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "layouts/Wiring.h"

class GameManager;

namespace layout {

// A row: the button's name, then CB_METHOD(GameManager, Handler) (the handler's name and the
// method, from the same words).
struct HomeButton {
  const char* name;
  const char* handlerName;
  void (GameManager::*handler)();
};
const std::vector<HomeButton>& HomeButtons();

// The home scene's more-games views: the list's tile template, the animated corner button, the
// cycling icon on the mode page, and the reminders.
void BuildMoreGamesViews(cb::Engine& engine, cb::GameObject* modePage, GameManager* gm, bool landscape);

}  // namespace layout
