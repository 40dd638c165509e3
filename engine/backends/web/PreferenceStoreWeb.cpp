// The preference store in the browser: the browser's own storage (IndexedDB) instead of SQLite.
// The worker reads every preference before the app starts and keeps them in memory, so reads
// are immediate; each set or delete is its own IndexedDB transaction, started at once and
// committed when the frame that made it ends, so it outlives the tab being closed right after.
// Stores at different paths (data folders) are kept apart; ":memory:" is never written.
#include <emscripten.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// clang-format off
EM_JS(int, cb_pref_kind, (const char* path, const char* key), {
  var entry = Crayonbox.preferences.get(UTF8ToString(path), UTF8ToString(key));
  return entry ? entry[0] : -1;
});
EM_JS(double, cb_pref_number, (const char* path, const char* key), {
  return Crayonbox.preferences.get(UTF8ToString(path), UTF8ToString(key))[1];
});
EM_JS(char*, cb_pref_text, (const char* path, const char* key), {
  return allocateUTF8(String(Crayonbox.preferences.get(UTF8ToString(path), UTF8ToString(key))[1]));
});
EM_JS(void, cb_pref_set, (const char* path, const char* key, int kind, double number, const char* text), {
  Crayonbox.preferences.set(UTF8ToString(path), UTF8ToString(key), kind, kind === 2 ? UTF8ToString(text) : number);
});
EM_JS(void, cb_pref_delete, (const char* path, const char* key), {
  Crayonbox.preferences.remove(UTF8ToString(path), UTF8ToString(key));
});
// clang-format on

}  // namespace

namespace cb {

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& path) {
  path_ = path.empty() ? ":memory:" : path;
  return true;
}

void PreferenceStore::Close() {}

bool PreferenceStore::HasKey(const std::string& key) { return cb_pref_kind(path_.c_str(), key.c_str()) >= 0; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  if (cb_pref_kind(path_.c_str(), key.c_str()) != kInt) return defaultValue;
  double value = cb_pref_number(path_.c_str(), key.c_str());
  if (!std::isfinite(value)) return defaultValue;
  return static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, value)));
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  if (cb_pref_kind(path_.c_str(), key.c_str()) != kFloat) return defaultValue;
  return static_cast<float>(cb_pref_number(path_.c_str(), key.c_str()));
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (cb_pref_kind(path_.c_str(), key.c_str()) != kString) return defaultValue;
  char* text = cb_pref_text(path_.c_str(), key.c_str());
  std::string value = text ? text : "";
  std::free(text);
  return value;
}

void PreferenceStore::SetInt(const std::string& key, int value) { cb_pref_set(path_.c_str(), key.c_str(), kInt, value, ""); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  cb_pref_set(path_.c_str(), key.c_str(), kFloat, value, "");
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  cb_pref_set(path_.c_str(), key.c_str(), kString, 0, value.c_str());
}

void PreferenceStore::DeleteKey(const std::string& key) { cb_pref_delete(path_.c_str(), key.c_str()); }

}  // namespace cb
