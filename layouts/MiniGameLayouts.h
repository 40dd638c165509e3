// The mini-game scenes' builders with their button tables: each entry names a button and holds
// the handler its click runs, so a test can tap every button by name and see its handler run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace layout {

struct WiredButton {
  std::string name;
  // Shared with the button's click listener: replace it to watch the click arrive.
  std::shared_ptr<std::function<void()>> handler;
};
using ButtonTable = std::vector<WiredButton>;

// Binds the button's click to `handler` through a new entry of `table`.
inline void Wire(ButtonTable& table, cb::Button* button, const std::string& name, std::function<void()> handler) {
  auto shared = std::make_shared<std::function<void()>>(std::move(handler));
  button->onClick.AddListener([shared] {
    if (*shared) (*shared)();
  });
  table.push_back({name, shared});
}

ButtonTable BuildNumbersSceneWired(cb::Engine& engine);
ButtonTable BuildShadowSceneWired(cb::Engine& engine);

}  // namespace layout
