// The preference store: named ints, floats and strings kept across runs in an SQLite database.
// Every set is kept when it returns: it survives the app being killed the next moment (a power
// cut may take back the last few, never damage the store). An absent string reads as ""; a key
// read as another type than it was stored with gives that type's default. A file that is not a usable database is
// renamed aside (prefs.sqlite3.corrupt-N) with a log line and a fresh store starts.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

class Log;

class PreferenceStore {
 public:
  explicit PreferenceStore(Log& log) : log_(log) {}
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens or creates the database; with no path (or ":memory:") the store lives in memory.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  bool HasKey(const std::string& key);
  int GetInt(const std::string& key, int defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0.0f);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // The sets and deletes made while a Batch lives are kept together: all of them or none,
  // whatever ends the process (a change of coins and what it buys). Batches nest; the outermost
  // one keeps them when it ends.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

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
  int batchDepth_ = 0;
  bool batchOpen_ = false;
};

}  // namespace cb
