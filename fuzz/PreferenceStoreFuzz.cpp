// Whatever bytes lie where the preference store is kept, into the store's opener: it must open
// (setting a damaged file aside) and then keep what it is given. One open per input, in a folder
// in memory (/dev/shm where there is one), so the disk's syncs do not set the pace.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"

namespace {

// Kept for the whole run (never destroyed), so the clean-up at exit can still read it.
const std::string& Folder() {
  static const std::string* folder = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    auto* path = new std::string((base / ("crayonbox-fuzz-prefs-" + std::to_string(getpid()))).string());
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return path;
  }();
  return *folder;
}

// SQLite's own allocations, which this build of it makes by the thousand for every open (it has
// no lookaside), go straight to the C library's allocator instead of the sanitizer's: SQLite is
// not what is fuzzed here, and tracking its allocations halves the pace. A size header serves
// xSize, as SQLite's own allocator does.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

void* SqliteMalloc(int size) {
  auto* block = static_cast<int64_t*>(__libc_malloc(static_cast<size_t>(size) + 8));
  if (!block) return nullptr;
  block[0] = size;
  return block + 1;
}
void SqliteFree(void* p) {
  if (p) __libc_free(static_cast<int64_t*>(p) - 1);
}
void* SqliteRealloc(void* p, int size) {
  auto* block = static_cast<int64_t*>(__libc_realloc(static_cast<int64_t*>(p) - 1, static_cast<size_t>(size) + 8));
  if (!block) return nullptr;
  block[0] = size;
  return block + 1;
}
int SqliteSize(void* p) { return p ? static_cast<int>(static_cast<int64_t*>(p)[-1]) : 0; }
int SqliteRoundup(int size) { return (size + 7) & ~7; }
int SqliteInit(void*) { return SQLITE_OK; }
void SqliteShutdown(void*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const sqlite3_mem_methods methods = {SqliteMalloc,  SqliteFree, SqliteRealloc,  SqliteSize,
                                              SqliteRoundup, SqliteInit, SqliteShutdown, nullptr};
  sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/prefs.sqlite3";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(entry.path(), ec);
  if (!cb::files::WriteBytes(path, data, size)) return 0;
  cb::Log log;
  log.SetEchoToStderr(false);
  {
    cb::SqlitePreferenceStore store(log);
    if (!store.Open(path)) __builtin_trap();
    {
      // A purchase: one batch, as the wallet makes it.
      cb::PreferenceStore::Batch purchase(store);
      store.SetString("UnlockedList", "Color_3|");
      store.SetInt("Score", 5);
    }
    if (store.GetString("UnlockedList") != "Color_3|" || store.GetInt("Score") != 5) __builtin_trap();
    // Closing writes both sets into whatever the opener made of the file; a store that opened but
    // takes no write would leave them in the journal.
    store.Close();
    auto journal = cb::files::ReadBytes(path + ".pending");
    if (!journal || !journal->empty()) __builtin_trap();
  }
  return 0;
}
