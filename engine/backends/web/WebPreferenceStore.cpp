// The preference store in the browser: the browser's own storage (IndexedDB) instead of SQLite.
// The worker reads every preference before the app starts and keeps them in memory, so reads
// are immediate; each set or delete (or batch of them) is its own IndexedDB transaction, started at once and
// committed when the frame that made it ends, so it outlives the tab being closed right after.
// Stores at different paths (data folders) are kept apart; ":memory:" is never written.
#include <emscripten.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/backends/web/WebPreferenceStore.h"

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
EM_JS(void, cb_pref_begin_batch, (), { Crayonbox.preferences.beginBatch(); });
EM_JS(void, cb_pref_end_batch, (), { Crayonbox.preferences.endBatch(); });
// clang-format on

}  // namespace

namespace cb {

std::unique_ptr<PreferenceStore> WebPreferenceStore::Make(Log&) { return std::make_unique<WebPreferenceStore>(); }

bool WebPreferenceStore::Open(const std::string& path) {
  path_ = path.empty() ? ":memory:" : path;
  open_ = true;
  return true;
}

void WebPreferenceStore::Close() { open_ = false; }

bool WebPreferenceStore::HasKey(const std::string& key) { return open_ && cb_pref_kind(path_.c_str(), key.c_str()) >= 0; }

int WebPreferenceStore::GetInt(const std::string& key, int defaultValue) {
  if (!open_ || cb_pref_kind(path_.c_str(), key.c_str()) != kInt) return defaultValue;
  double value = cb_pref_number(path_.c_str(), key.c_str());
  if (!std::isfinite(value)) return defaultValue;
  return static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, value)));
}

float WebPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  if (!open_ || cb_pref_kind(path_.c_str(), key.c_str()) != kFloat) return defaultValue;
  return static_cast<float>(cb_pref_number(path_.c_str(), key.c_str()));
}

std::string WebPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (!open_ || cb_pref_kind(path_.c_str(), key.c_str()) != kString) return defaultValue;
  char* text = cb_pref_text(path_.c_str(), key.c_str());
  std::string value = text ? text : "";
  std::free(text);
  return value;
}

void WebPreferenceStore::SetInt(const std::string& key, int value) {
  if (open_) cb_pref_set(path_.c_str(), key.c_str(), kInt, value, "");
}

void WebPreferenceStore::SetFloat(const std::string& key, float value) {
  if (open_) cb_pref_set(path_.c_str(), key.c_str(), kFloat, value, "");
}

void WebPreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (open_) cb_pref_set(path_.c_str(), key.c_str(), kString, 0, value.c_str());
}

void WebPreferenceStore::DeleteKey(const std::string& key) {
  if (open_) cb_pref_delete(path_.c_str(), key.c_str());
}

void WebPreferenceStore::BeginBatch() { cb_pref_begin_batch(); }

void WebPreferenceStore::EndBatch() { cb_pref_end_batch(); }

}  // namespace cb
