// The preference store on SQLite. Only the writer's thread uses it after the first open; each
// write is one transaction, synced to the disk (it runs off the main thread, so the sync costs a
// child nothing).
#include "engine/backends/desktop/SqlitePreferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Files.h"

namespace cb {

namespace {

// What the file's content is to blame for. A file SQLite cannot make sense of ("unsupported file
// format" is a plain SQLITE_ERROR) is damage too; a lock, a full disk, missing rights or a failed
// read are the machine's and leave the file alone.
bool IsDamage(int code) {
  code &= 0xFF;  // extended codes carry the primary one in the low byte
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT ||
         code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
}

bool IsBusy(int code) {
  code &= 0xFF;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Leaves a cached statement ready for the next call, whatever path the caller returns by.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// The type of the object named prefs ("" when there is none), and the step's result in `code`.
std::string PrefsObjectType(sqlite3* db, int& code) {
  sqlite3_stmt* statement = nullptr;
  std::string type;
  code = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return type;
}

// The prefs table as this store makes it: exactly key, kind, value.
bool HasOurColumns(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> columns;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(statement, 1);
      columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
  }
  sqlite3_finalize(statement);
  return columns == std::vector<std::string>{"key", "kind", "value"};
}

bool JournalModeIsWal(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(statement, 0);
    wal = mode && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
  }
  sqlite3_finalize(statement);
  return wal;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

int SqlitePreferences::OnBusy(void* self, int) {
  const Hooks& hooks = static_cast<SqlitePreferences*>(self)->hooks_;
  if (!hooks.keepWaiting || !hooks.keepWaiting()) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 1;
}

PreferenceBackend::Result SqlitePreferences::Open() {
  Close();
  // Only a plain file can be our store: anything else in its place (a folder, a FIFO, a device)
  // is set aside like a damaged file.
  struct stat info{};
  if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return MoveAsideAndReopen();
  switch (OpenChecked(path_)) {
    case OpenOutcome::Ready:
      return Result::Done;
    case OpenOutcome::Damaged:
      return MoveAsideAndReopen();
    case OpenOutcome::Busy:
      return Result::Busy;
    case OpenOutcome::Failed:
      break;
  }
  Note("Preference store " + path_ + " could not be opened; preferences will not be kept");
  return Result::Failed;
}

SqlitePreferences::OpenOutcome SqlitePreferences::OpenChecked(const std::string& path) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_close(db);
    return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  }
  db_ = db;
  // Another program holding the file (a backup, a second copy of the app) is waited for as long
  // as the writer's patience lasts, here and on every later statement.
  sqlite3_busy_handler(db_, &SqlitePreferences::OnBusy, this);
  // The checks read the file in one transaction. SQLite reads it lazily, so a file that is not
  // a database shows itself only at the first of them.
  code = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  bool healthy = code == SQLITE_OK;
  if (healthy) {
    // The full check, not the quick one: a key index out of step with its table passes the quick
    // check and then fails the first set. The store is a few pages, so the full check costs little.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(check);
      const unsigned char* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
      healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
      // A check that runs and finds problems reports them as rows, not as an error code.
      if (!healthy && code == SQLITE_ROW) code = SQLITE_CORRUPT;
    } else {
      healthy = false;
    }
    sqlite3_finalize(check);
  }
  std::string type;
  if (healthy) {
    type = PrefsObjectType(db_, code);
    healthy = code == SQLITE_OK;
  }
  // Sound, but not our store (a view, other columns): set aside like a damaged one.
  const bool ours = type.empty() || (type == "table" && HasOurColumns(db_));
  if (healthy && ours) {
    PreferenceValues values;
    if (type.empty() || ReadRows(values) == Result::Done) opened_ = std::move(values);
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (healthy && !ours) {
    Close();
    return OpenOutcome::Damaged;
  }
  // A file this SQLite reads but will not write (a newer write version in its header) cannot
  // keep a single set, so it is damage like a format it cannot read at all. A file the machine
  // will not let us write (its rights, a read-only disk) is the machine's and is left alone.
  if (healthy && sqlite3_db_readonly(db_, "main") == 1 && ::access(path.c_str(), W_OK) == 0) {
    Close();
    return OpenOutcome::Damaged;
  }
  // A write-ahead log where the file system allows one: readers (this store's first read among
  // them) are not held up by another program's write. Every commit is synced (FULL), since
  // nothing waits for it but the writer's thread.
  if (healthy) {
    JournalModeIsWal(db_);
    code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    healthy = code == SQLITE_OK;
  }
  // The table is made only where there is none, so that opening a store another program is
  // writing needs no write of ours.
  if (healthy && type.empty()) {
    code = sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS prefs ("
                        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                        nullptr, nullptr, nullptr);
    healthy = code == SQLITE_OK;
  }
  if (healthy) {
    healthy = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                 &upsert_, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
    if (!healthy) code = sqlite3_errcode(db_);
  }
  if (healthy) return OpenOutcome::Ready;
  Close();
  if (IsBusy(code)) return OpenOutcome::Busy;
  return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

PreferenceBackend::Result SqlitePreferences::MoveAsideAndReopen() {
  int n = 1;
  while (files::Exists(path_ + ".corrupt-" + std::to_string(n))) ++n;
  std::string aside = path_ + ".corrupt-" + std::to_string(n);
  bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
  if (moved) {
    // A journal left beside the damaged file belongs to it; a fresh store must not replay it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      if (files::Exists(path_ + suffix)) std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
  }
  if (moved && OpenChecked(path_) == OpenOutcome::Ready) {
    Note("Preference store " + FileName(path_) + " was damaged; moved aside to " + FileName(aside) +
         " and started afresh");
    return Result::Done;
  }
  // The damaged file stays where it is, untouched; the app still runs, it just forgets.
  Note("Preference store " + path_ + " was damaged and could not be replaced; preferences will not be kept");
  return Result::Failed;
}

void SqlitePreferences::Close() {
  opened_.reset();
  for (sqlite3_stmt** statement : {&upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

PreferenceBackend::Result SqlitePreferences::ReadAll(PreferenceValues& values) {
  values.clear();
  if (!db_) return Result::Failed;
  if (opened_) {
    values = std::move(*opened_);
    opened_.reset();
    return Result::Done;
  }
  return ReadRows(values);
}

PreferenceBackend::Result SqlitePreferences::ReadRows(PreferenceValues& values) {
  sqlite3_stmt* rows = nullptr;
  int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
  while (code == SQLITE_OK && (code = sqlite3_step(rows)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    PreferenceValue value;
    value.kind = sqlite3_column_int(rows, 1);
    // Read as the kind says, the way a Get of that kind always has: SQLite converts what
    // another program stored under another type.
    if (value.kind == kPreferenceInt) value.integer = sqlite3_column_int64(rows, 2);
    if (value.kind == kPreferenceFloat) value.real = sqlite3_column_double(rows, 2);
    if (value.kind == kPreferenceString) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
      if (text) value.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(rows, 2)));
    }
    values[key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0))) : std::string()] = std::move(value);
    code = SQLITE_OK;
  }
  sqlite3_finalize(rows);
  if (code == SQLITE_DONE) return Result::Done;
  values.clear();
  return IsBusy(code) ? Result::Busy : Result::Failed;
}

bool SqlitePreferences::Store(const PreferenceChange& change) {
  sqlite3_stmt* statement = change.value ? upsert_ : delete_;
  ResetOnExit reset{statement};
  sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
  if (const std::optional<PreferenceValue>& value = change.value) {
    sqlite3_bind_int(statement, 2, value->kind);
    if (value->kind == kPreferenceInt) sqlite3_bind_int64(statement, 3, value->integer);
    else if (value->kind == kPreferenceFloat) sqlite3_bind_double(statement, 3, value->real);
    else sqlite3_bind_text(statement, 3, value->text.data(), static_cast<int>(value->text.size()), SQLITE_STATIC);
  }
  return sqlite3_step(statement) == SQLITE_DONE;
}

PreferenceBackend::Result SqlitePreferences::Write(const std::vector<const PreferenceBatch*>& batches,
                                                   std::string& why) {
  if (!db_) return Result::Failed;
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  std::string failedKey;
  for (const PreferenceBatch* batch : batches) {
    for (const PreferenceChange& change : batch->changes) {
      if (code != SQLITE_OK) break;
      if (!Store(change)) {
        code = sqlite3_extended_errcode(db_);
        failedKey = change.key;
      }
    }
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return Result::Done;
  why = std::string("could not save ") + (failedKey.empty() ? "a batch" : failedKey) + ": " + sqlite3_errstr(code);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return IsBusy(code) ? Result::Busy : Result::Failed;
}

}  // namespace cb
