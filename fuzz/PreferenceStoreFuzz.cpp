// Whatever bytes lie where the preference store is kept, into the SQLite store that reads them: it
// must open (setting a damaged file aside), read, and then keep what it is given. The journal in
// front of it has a target of its own (PreferenceJournalFuzz); the rest of the store only copies
// what this one reads. One open per input, in a folder in memory (/dev/shm where there is one),
// so the disk's syncs do not set the pace.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/desktop/SqlitePreferences.h"
#include "engine/core/Files.h"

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
  cb::SqlitePreferences store(path);
  store.SetHooks({[] { return false; }, [](const std::string&) {}});
  cb::PreferenceValues values;
  if (store.Open() != cb::PreferenceBackend::Result::Done ||
      store.ReadAll(values) != cb::PreferenceBackend::Result::Done)
    __builtin_trap();
  // A purchase, one batch as the wallet makes it, into whatever the opener made of the file.
  cb::PreferenceValue unlocked, score;
  unlocked.kind = cb::kPreferenceString;
  unlocked.text = "Color_3|";
  score.integer = 5;
  const cb::PreferenceBatch purchase{{{"UnlockedList", unlocked}, {"Score", score}}};
  std::string why;
  if (store.Write({&purchase}, why) != cb::PreferenceBackend::Result::Done) __builtin_trap();
  // And it reads back so.
  if (store.ReadAll(values) != cb::PreferenceBackend::Result::Done || values["UnlockedList"] != unlocked ||
      values["Score"] != score)
    __builtin_trap();
  return 0;
}
