// The preference store on SQLite: one table of (key, kind, value). Each set is its own
// autocommit statement, in write-ahead-log mode with NORMAL syncing (see OpenChecked).
#include "engine/backends/desktop/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace cb {

namespace {

// The kind column says which Get* may read a value; a read of another kind gets the default.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// What the file's content is to blame for. A file SQLite cannot make sense of ("unsupported file
// format" is a plain SQLITE_ERROR) is damage too; a lock, a full disk, missing rights or a failed
// read are the machine's and leave the file alone.
bool IsDamage(int code) {
  code &= 0xFF;  // extended codes carry the primary one in the low byte
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT ||
         code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
}

// Leaves a cached statement ready for the next call, whatever path the caller returns by.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  }
};

constexpr int kBusyTimeoutMs = 2000;

// The prefs table as this store makes it: a table (not a view) of exactly key, kind, value.
bool HasOurLayout(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  bool isTable = false;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &statement, nullptr) == SQLITE_OK) {
    isTable = sqlite3_step(statement) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "table";
  }
  sqlite3_finalize(statement);
  if (!isTable) return false;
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

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Make(Log& log) {
  return std::make_unique<SqlitePreferenceStore>(log);
}

bool SqlitePreferenceStore::Open(const std::string& path) {
  Close();
  path_ = path.empty() ? ":memory:" : path;
  if (path_ != ":memory:") {
    std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) files::CreateFolders(folder);
  }
  // Only a plain file can be our store: anything else in its place (a folder, a FIFO, a device)
  // is set aside like a damaged file.
  struct stat info{};
  const bool occupied = path_ != ":memory:" && ::stat(path_.c_str(), &info) == 0;
  if (occupied && !S_ISREG(info.st_mode)) return MoveAsideAndReopen();
  switch (OpenChecked(path_)) {
    case OpenOutcome::Ready:
      return true;
    case OpenOutcome::Damaged:
      return MoveAsideAndReopen();
    case OpenOutcome::Failed:
      break;
  }
  log_.Info("Preference store " + path_ + " could not be opened; preferences will not be kept");
  return false;
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::OpenChecked(const std::string& path) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_close(db);
    return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  }
  db_ = db;
  // Another program holding the file for a moment (a backup, a second copy of the app) is
  // waited for, here and on every later statement, rather than costing the run its preferences.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite reads the file lazily, so a file that is not a database shows itself only here.
  code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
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
  // A file this SQLite reads but will not write (a newer write version in its header) cannot
  // keep a single set, so it is damage like a format it cannot read at all. A file the machine
  // will not let us write (its rights, a read-only disk) is the machine's and is left alone.
  if (healthy && path != ":memory:" && sqlite3_db_readonly(db_, "main") == 1 && ::access(path.c_str(), W_OK) == 0) {
    Close();
    return OpenOutcome::Damaged;
  }
  // A write-ahead log synced NORMALly: a set has reached the operating system when it returns, so
  // it survives the app being killed at any moment, without waiting for the disk (an fsync costs
  // about a millisecond here and more on a phone's flash, too long for a tap). A power cut may
  // take back the last sets since a checkpoint, never damage the file. Where the log cannot be
  // used the store stays on its journal with full syncs.
  if (healthy && path != ":memory:" && JournalModeIsWal(db_))
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (healthy) {
    code = sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS prefs ("
                        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                        nullptr, nullptr, nullptr);
    healthy = code == SQLITE_OK;
  }
  if (healthy && !HasOurLayout(db_)) {
    // Sound, but not our store: set aside like a damaged one.
    Close();
    return OpenOutcome::Damaged;
  }
  if (healthy) {
    healthy = sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                 &upsert_, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
    if (!healthy) code = sqlite3_errcode(db_);
  }
  if (healthy) return OpenOutcome::Ready;
  Close();
  return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

bool SqlitePreferenceStore::MoveAsideAndReopen() {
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
    log_.Info("Preference store " + FileName(path_) + " was damaged; moved aside to " + FileName(aside) +
              " and started afresh");
    return true;
  }
  // The damaged file stays where it is, untouched; the app still runs, it just forgets.
  std::string keptPath = path_;
  if (OpenChecked(":memory:") == OpenOutcome::Ready) {
    path_ = ":memory:";
    log_.Info("Preference store " + keptPath + " was damaged and could not be replaced; preferences will not be kept");
    return true;
  }
  log_.Info("Preference store " + keptPath + " was damaged and could not be replaced");
  return false;
}

void SqlitePreferenceStore::FinalizeStatements() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void SqlitePreferenceStore::Close() {
  FinalizeStatements();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3_stmt* SqlitePreferenceStore::Lookup(const std::string& key) {
  if (!db_) return nullptr;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(select_) == SQLITE_ROW) return select_;
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return nullptr;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
  sqlite3_stmt* row = Lookup(key);
  ResetOnExit reset{row};
  return row != nullptr;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
  sqlite3_stmt* row = Lookup(key);
  ResetOnExit reset{row};
  if (!row || sqlite3_column_int(row, 0) != kInt) return defaultValue;
  // SQLite keeps 64 bits; a value edited in from outside is clamped rather than cut to its low bits.
  sqlite3_int64 value = sqlite3_column_int64(row, 1);
  return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  sqlite3_stmt* row = Lookup(key);
  ResetOnExit reset{row};
  if (!row || sqlite3_column_int(row, 0) != kFloat) return defaultValue;
  return static_cast<float>(sqlite3_column_double(row, 1));
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  sqlite3_stmt* row = Lookup(key);
  ResetOnExit reset{row};
  if (!row || sqlite3_column_int(row, 0) != kString) return defaultValue;
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  int size = sqlite3_column_bytes(row, 1);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

sqlite3_stmt* SqlitePreferenceStore::BeginStore(const std::string& key, int kind) {
  if (!db_) return nullptr;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, kind);
  return upsert_;
}

void SqlitePreferenceStore::FinishStore(const std::string& key) {
  ResetOnExit reset{upsert_};
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    log_.Info("Preference store could not save " + key + ": " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  if (sqlite3_stmt* statement = BeginStore(key, kInt)) {
    sqlite3_bind_int(statement, 3, value);
    FinishStore(key);
  }
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  if (sqlite3_stmt* statement = BeginStore(key, kFloat)) {
    sqlite3_bind_double(statement, 3, value);
    FinishStore(key);
  }
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (sqlite3_stmt* statement = BeginStore(key, kString)) {
    sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    FinishStore(key);
  }
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  if (!db_) return;
  ResetOnExit reset{delete_};
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(delete_) != SQLITE_DONE)
    log_.Info("Preference store could not delete " + key + ": " + sqlite3_errmsg(db_));
}

}  // namespace cb
