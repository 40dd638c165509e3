// The preference store's file as the tests meet it: filled or read as the app would (WithStore),
// read past the app (InTheFile), and held by another program (StoreLockHolder).
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "engine/core/Log.h"

namespace cb::test {

// Opens the store at `path` as the app does, quietly, hands it to `use` and closes it, which
// writes what was set; false when it could not be opened.
inline bool WithStore(const std::string& path, const std::function<void(PreferenceStore&)>& use) {
  Log log;
  log.SetEchoToStderr(false);
  SqlitePreferenceStore store(log);
  if (!store.Open(path)) return false;
  use(store);
  return true;
}

// Another program holding the store's lock, as `sqlite3 prefs.sqlite3 'BEGIN EXCLUSIVE; UPDATE
// ...'` left open would: a Python process (its sqlite3 module) that opens the store, takes an
// exclusive transaction with a write in it, and holds it until Release() or the end of scope.
// With RollbackJournal it first turns the store from its write-ahead log to a rollback journal,
// where an exclusive lock keeps out readers too.
class StoreLockHolder {
 public:
  enum class Journal { AsItIs, RollbackJournal };

  explicit StoreLockHolder(const std::string& path, Journal journal = Journal::AsItIs) {
    const char* script =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=5)\n"
        "if sys.argv[2] == 'rollback': db.execute('PRAGMA journal_mode=DELETE').fetchall()\n"
        "db.execute('BEGIN EXCLUSIVE')\n"
        "db.execute('CREATE TABLE IF NOT EXISTS other_program (x)')\n"
        "db.execute('INSERT INTO other_program VALUES (1)')\n"
        "sys.stdout.write('held\\n'); sys.stdout.flush()\n"
        "sys.stdin.read(1)\n"
        "db.execute('COMMIT')\n";
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
      execl("/usr/bin/python3", "python3", "-c", script, path.c_str(),
            journal == Journal::RollbackJournal ? "rollback" : "as-it-is", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    release_ = toChild[1];
    char said[5] = {};
    size_t got = 0;
    while (got < sizeof said) {
      ssize_t n = read(fromChild[0], said + got, sizeof said - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    close(fromChild[0]);
    holding_ = got == sizeof said && std::string(said, sizeof said) == "held\n";
  }
  ~StoreLockHolder() { Release(); }
  StoreLockHolder(const StoreLockHolder&) = delete;
  StoreLockHolder& operator=(const StoreLockHolder&) = delete;

  // True once the other process holds the lock.
  bool holding() const { return holding_; }

  // Commits the other program's transaction and waits for it to end.
  void Release() {
    if (release_ >= 0) {
      ssize_t sent = write(release_, "x", 1);
      (void)sent;
      close(release_);
      release_ = -1;
    }
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    holding_ = false;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

// What another program reading the SQLite file sees under `key` (as text): what reached the file,
// past the store's memory and its journal.
inline std::optional<std::string> InTheFile(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace cb::test
