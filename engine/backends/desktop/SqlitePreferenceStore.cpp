// The desktop's preference store: the queued store with SQLite behind it.
#include "engine/backends/desktop/SqlitePreferenceStore.h"

#include "engine/backends/desktop/SqlitePreferences.h"

namespace cb {

SqlitePreferenceStore::SqlitePreferenceStore(Log& log)
    : QueuedPreferenceStore(log, [](const std::string& path) { return std::make_unique<SqlitePreferences>(path); }) {}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Make(Log& log) {
  return std::make_unique<SqlitePreferenceStore>(log);
}

}  // namespace cb
