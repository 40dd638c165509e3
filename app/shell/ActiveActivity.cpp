#include "app/shell/ActiveActivity.h"

#include <array>

namespace activity {
namespace {
// Like the coordinators' own `instance` fields: one running coordinator of each kind.
std::array<ActivityHooks*, static_cast<size_t>(Activity::Count)> running{};
}  // namespace

ActivityHooks* Get(Activity which) { return running[static_cast<size_t>(which)]; }

void Set(Activity which, ActivityHooks* hooks) { running[static_cast<size_t>(which)] = hooks; }

}  // namespace activity
