// Whatever bytes lie where the preference store is kept, into the store's opener: it must open
// (setting a damaged file aside) and then keep what it is given.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"

namespace {

// Kept for the whole run (never destroyed), so the clean-up at exit can still read it.
const std::string& Folder() {
  static const std::string* folder = [] {
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / ("crayonbox-fuzz-prefs-" + std::to_string(getpid()))).string());
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return path;
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/prefs.sqlite3";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(entry.path(), ec);
  if (!cb::files::WriteBytes(path, data, size)) return 0;
  cb::Log log;
  log.SetEchoToStderr(false);
  {
    cb::SqlitePreferenceStore store(log);
    if (!store.Open(path)) __builtin_trap();
    store.SetString("UnlockedList", "Color_3|");
    store.SetInt("Score", 5);
    if (store.GetString("UnlockedList") != "Color_3|" || store.GetInt("Score") != 5) __builtin_trap();
  }
  return 0;
}
