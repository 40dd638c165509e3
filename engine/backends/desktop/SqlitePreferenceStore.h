// The preference store in an SQLite database, one table of (key, kind, value). A file that is not
// a usable database of ours is renamed aside (prefs.sqlite3.corrupt-N) with a log line and a fresh
// store starts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

class Log;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(Log& log) : log_(log) {}
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool Open(const std::string& path) override;
  void Close() override;
  bool IsOpen() const override { return db_ != nullptr; }

  bool HasKey(const std::string& key) override;
  // The same defaults as the interface's, for code that holds the store itself.
  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

  // The maker the desktop's parts give the engine.
  static std::unique_ptr<PreferenceStore> Make(Log& log);

 private:
  enum class OpenOutcome { Ready, Damaged, Failed };
  OpenOutcome OpenChecked(const std::string& path);
  bool MoveAsideAndReopen();
  sqlite3_stmt* Lookup(const std::string& key);
  // Set* bind the value between these two.
  sqlite3_stmt* BeginStore(const std::string& key, int kind);
  void FinishStore(const std::string& key);
  void FinalizeStatements();

  Log& log_;
  sqlite3* db_ = nullptr;
  std::string path_;
  // Prepared once per open; every call resets them before returning.
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace cb
