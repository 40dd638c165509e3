// The preference store: named ints, floats and strings kept across runs. Every set is kept when it
// returns: it survives the app being killed the next moment (a power cut may take back the last
// few, never damage the store). An absent string reads as ""; a key read as another type than it
// was stored with gives that type's default. A store that cannot be used as it is found is set
// aside with a log line and a fresh one starts.
//
// The program says what keeps the store (UseCoreParts, engine/core/CoreParts.h): an SQLite
// database on the desktop (engine/backends/desktop/SqlitePreferenceStore.h).
#pragma once

#include <string>

namespace cb {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Opens or creates the store at `path`; with no path (or ":memory:") it lives in memory.
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual bool HasKey(const std::string& key) = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace cb
