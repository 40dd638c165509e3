// The preference store in the browser: IndexedDB in place of SQLite (see WebPreferenceStore.cpp).
#pragma once

#include <memory>
#include <string>

#include "engine/core/PreferenceStore.h"

namespace cb {

class Log;

class WebPreferenceStore final : public PreferenceStore {
 public:
  // The maker the browser's parts give the engine.
  static std::unique_ptr<PreferenceStore> Make(Log& log);

  bool Open(const std::string& path) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool HasKey(const std::string& key) override;
  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

 protected:
  void BeginBatch() override;
  void EndBatch() override;

 private:
  std::string path_;
  bool open_ = false;
};

}  // namespace cb
