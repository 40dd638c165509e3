// The desktop's preference store: QueuedPreferenceStore over an SQLite database
// (SqlitePreferences), with its journal beside it (prefs.sqlite3.pending).
#pragma once

#include <memory>

#include "engine/backends/desktop/QueuedPreferenceStore.h"

namespace cb {

class SqlitePreferenceStore final : public QueuedPreferenceStore {
 public:
  explicit SqlitePreferenceStore(Log& log);

  // The maker the desktop's parts give the engine.
  static std::unique_ptr<PreferenceStore> Make(Log& log);
};

}  // namespace cb
