// Folders and whole files on top of std::filesystem (always with error codes, never throwing)
// and POSIX calls where durability needs them (fsync before a rename).
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace cb {

namespace {

// An XDG variable counts only when it holds an absolute path, as the base-directory rules say.
std::string XdgFolder(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return fallback;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0]) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

// '*' is any run of characters, '?' any one; nothing else is special, so names with brackets
// or backslashes match themselves.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// "Cache/" names what a link called Cache points to; the entry itself is "Cache".
std::string WithoutTrailingSlashes(const std::string& path) {
  size_t end = path.find_last_not_of('/');
  return end == std::string::npos ? path.substr(0, 1) : path.substr(0, end + 1);
}

bool IsGone(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

void DeleteTree(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec) return;
  if (status.type() == fs::file_type::directory) {
    // Listing needs read and search rights, removing entries needs write rights on the folder.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    std::vector<fs::path> children;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      children.push_back(it->path());
    for (const fs::path& child : children) DeleteTree(child);
  } else if (status.type() == fs::file_type::regular) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // Symbolic links are removed as links; what they point to is not ours to delete.
  fs::remove(path, ec);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A temporary name beside the target, so the final rename stays on one file system.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

void SyncFolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#if defined(RENAME_NOREPLACE)
int RenameNoReplace(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}
#else
// The browser's file system is in this process's memory and only this process writes it, so a
// look before the rename cannot be overtaken.
int RenameNoReplace(const std::string& from, const std::string& to) {
  struct stat info{};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}
#endif

// Renames the entry at `path` to the first free `path.aside-N`; "" when it could not be moved.
std::string RenameAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".aside-" + std::to_string(n);
    if (RenameNoReplace(path, aside) == 0) return aside;
    if (errno != EEXIST) return "";
  }
  return "";
}

// One step of MakeRealFolder: `path` becomes a real folder, whatever stood there is set aside.
bool MakeOneRealFolder(const std::string& path, std::vector<files::SetAside>& setAside) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) return true;
      // A file in the folder's place is left as it is, and the folder cannot be made.
      if (!S_ISLNK(info.st_mode)) return false;
      // A link is never followed, not even to a folder: what it points to is not the app's.
      std::string aside = RenameAside(path);
      if (aside.empty()) return false;
      setAside.push_back({path, aside});
    } else if (errno != ENOENT) {
      return false;
    }
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // Another process made it meanwhile: look again.
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

bool AppFolders::MakeReal(const std::string& folder, Log& log) const {
  std::string wanted = WithoutTrailingSlashes(folder);
  std::vector<files::SetAside> setAside;
  bool made = false, inside = false;
  for (const std::string* root : {&temporaryCache, &persistent}) {
    if (root->empty()) continue;
    std::string base = WithoutTrailingSlashes(*root);
    if (wanted == base || wanted.starts_with(base + "/")) {
      made = files::MakeRealFolder(base, wanted.substr(base.size()), setAside);
      inside = true;
      break;
    }
  }
  if (!inside) made = files::CreateFolders(wanted);
  for (const files::SetAside& entry : setAside)
    log.Info("A link stood where the folder " + entry.path + " belongs; it is kept as " +
             fs::path(entry.aside).filename().string() + " and a new folder made");
  return made;
}

AppFolders AppFolders::Resolve(const std::string& dataDir) {
  AppFolders folders;
  if (!dataDir.empty()) {
    std::error_code ec;
    fs::path root = fs::absolute(dataDir, ec);
    if (ec) root = dataDir;
    root = root.lexically_normal();
    folders.temporaryCache = (root / "cache").string();
    folders.persistent = (root / "data").string();
    return folders;
  }
  std::string home = HomeFolder();
  folders.temporaryCache = files::Join(XdgFolder("XDG_CACHE_HOME", files::Join(home, ".cache")), "crayonbox");
  folders.persistent = files::Join(XdgFolder("XDG_DATA_HOME", files::Join(home, ".local/share")), "crayonbox");
  return folders;
}

namespace files {

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool MakeRealFolder(const std::string& root, const std::string& sub, std::vector<SetAside>& setAside) {
  fs::path top = fs::path(WithoutTrailingSlashes(root));
  fs::path above = top.parent_path();
  if (!above.empty() && !CreateFolders(above.string())) return false;
  if (!MakeOneRealFolder(top.string(), setAside)) return false;
  fs::path at = top;
  for (const fs::path& part : fs::path(sub).relative_path()) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return false;
    at /= part;
    if (!MakeOneRealFolder(at.string(), setAside)) return false;
  }
  return true;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> result;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (MatchesPattern(name, pattern)) result.push_back(Join(folder, name));
  }
  // Directory order is whatever the file system likes; callers want the same order every run.
  std::sort(result.begin(), result.end());
  return result;
}

bool DeleteRecursive(const std::string& path) {
  if (path.empty()) return false;
  std::string entry = WithoutTrailingSlashes(path);
  DeleteTree(entry);
  return IsGone(entry);
}

bool DeleteFile(const std::string& path) {
  std::string entry = WithoutTrailingSlashes(path);
  std::error_code ec;
  if (fs::symlink_status(entry, ec).type() == fs::file_type::directory) return false;
  fs::remove(entry, ec);
  return IsGone(entry);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, size_t maxBytes) {
  // Non-blocking, so that a FIFO in a file's place cannot hold the caller in open().
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[64 * 1024];
  bool failed = false;
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    // A file that grows while it is read is still held to the limit.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      failed = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadText(const std::string& path, size_t maxBytes) {
  auto bytes = ReadBytes(path, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
  // Never through a link: what it points to lies outside the folder being written.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  return ::close(fd) == 0 && ok;
}

namespace {

// Writes the bytes to a fresh temporary name beside `path`; "" when that failed.
std::string WriteTemporary(const std::string& path, const void* data, size_t size, bool durable) {
  std::string temporary;
  int fd = -1;
  // O_EXCL so that a leftover from another process is never written into.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return "";
  }
  if (fd < 0) return "";
  bool ok = WriteAll(fd, data, size) && (!durable || ::fsync(fd) == 0);
  ok = ::close(fd) == 0 && ok;
  if (ok) return temporary;
  ::unlink(temporary.c_str());
  return "";
}


}  // namespace

NewFileResult WriteNewFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temporary = WriteTemporary(path, bytes.data(), bytes.size(), true);
  if (temporary.empty()) return NewFileResult::Failed;
  // The rename that refuses a taken name; where the file system lacks it, a hard link does the same.
  int moved = RenameNoReplace(temporary, path);
  int error = moved == 0 ? 0 : errno;
  if (moved != 0 && error == EINVAL) {
    moved = ::link(temporary.c_str(), path.c_str());
    error = moved == 0 ? 0 : errno;
    ::unlink(temporary.c_str());
  }
  if (moved != 0) {
    ::unlink(temporary.c_str());
    return error == EEXIST ? NewFileResult::Taken : NewFileResult::Failed;
  }
  SyncFolderOf(path);
  return NewFileResult::Written;
}

std::optional<std::string> WriteNewFileNumbered(const std::string& folder, const std::string& name,
                                                const std::string& extension, const std::vector<uint8_t>& bytes) {
  std::string path = Join(folder, name + extension);
  for (int n = 2; n <= 9999; ++n) {
    NewFileResult written = WriteNewFileAtomic(path, bytes);
    if (written == NewFileResult::Written) return path;
    if (written == NewFileResult::Failed) break;
    path = Join(folder, name + "-" + std::to_string(n) + extension);
  }
  return std::nullopt;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, WriteSafety safety) {
  const bool durable = safety == WriteSafety::Durable;
  std::string temporary = WriteTemporary(path, data, size, durable);
  if (temporary.empty()) return false;
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (durable) SyncFolderOf(path);
  return true;
}

std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

std::string FileUrl(const std::string& absolutePath) {
  std::string path = absolutePath;
  if (path.empty() || path[0] != '/') {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (!ec) path = absolute.string();
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (keep) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0x0F];
    }
  }
  return url;
}

std::string FileNameWithoutExtension(const std::string& path) {
  return fs::path(path).stem().string();
}

std::optional<int64_t> ModifiedTime(const std::string& path) {
  std::error_code ec;
  auto when = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

int RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  for (const std::string& path : ListFiles(folder, "*.tmp-*-*")) {
    // The writer's process id sits between ".tmp-" and the counter.
    std::string name = fs::path(path).filename().string();
    size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) continue;
    long pid = std::strtol(name.c_str() + at + 5, nullptr, 10);
    bool running = pid > 0 && (pid == getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    if (!running && DeleteFile(path)) ++removed;
  }
  return removed;
}

}  // namespace files
}  // namespace cb
