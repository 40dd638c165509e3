// The preference store's durable form: an SQLite database of one table (key, kind, value). A file
// that is not a usable store of ours (damaged, another format, a prefs table of other columns, a
// folder or a FIFO in its place) is renamed aside (prefs.sqlite3.corrupt-N, with its journal)
// with a log line and a fresh store starts. The folder it is in is the caller's to make.
#pragma once

#include <optional>
#include <string>

#include "engine/backends/desktop/PreferenceBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

class SqlitePreferences final : public PreferenceBackend {
 public:
  explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}
  ~SqlitePreferences() override { Close(); }
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  void SetHooks(Hooks hooks) override { hooks_ = std::move(hooks); }
  Result Open() override;
  Result ReadAll(PreferenceValues& values) override;
  Result Write(const std::vector<const PreferenceBatch*>& batches, std::string& why) override;
  void Close() override;

 private:
  enum class OpenOutcome { Ready, Damaged, Busy, Failed };
  OpenOutcome OpenChecked(const std::string& path);
  Result MoveAsideAndReopen();
  Result ReadRows(PreferenceValues& values);
  bool Store(const PreferenceChange& change);
  static int OnBusy(void* self, int count);
  void Note(const std::string& line) const {
    if (hooks_.note) hooks_.note(line);
  }

  std::string path_;
  Hooks hooks_;
  // The values as the open's checks read them, in the same transaction; ReadAll hands them over.
  std::optional<PreferenceValues> opened_;
  sqlite3* db_ = nullptr;
  // Prepared once per open; reset after every use.
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace cb
