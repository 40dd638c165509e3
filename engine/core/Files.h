// Folders and whole files. The app reaches the file system only through these functions. Every
// function reports failure by its result; none throws. Files the app replaces go through
// WriteFileAtomic, so a crash leaves either the old or the new file, never half of one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cb {

class Log;

// The app's two folders: the temporary cache and the persistent folder, XDG's own or under --data-dir.
struct AppFolders {
  std::string temporaryCache;  // $XDG_CACHE_HOME/crayonbox or DIR/cache
  std::string persistent;      // $XDG_DATA_HOME/crayonbox or DIR/data

  // From --data-dir when given, else from the XDG variables and $HOME.
  static AppFolders Resolve(const std::string& dataDir);

  // Makes `folder` (one of the two above, or a folder inside one) a real folder at every step from
  // the app's folder down (files::MakeRealFolder), with one log line for each entry set aside.
  // A folder outside both is only created. True when the folder is there.
  bool MakeReal(const std::string& folder, Log& log) const;
};

namespace files {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
// A link that stood where a folder belongs and was renamed out of its way.
struct SetAside {
  std::string path;   // where it stood
  std::string aside;  // its new name, beside it
};
// Makes `root`, and each folder of the relative path `sub` below it, a real folder: a symbolic
// link in the way (even one to a folder) is renamed to NAME.aside-N beside it, never followed nor
// emptied, and a real folder is made in its place; a file in the way is left alone and fails it.
// The folders above `root` are the user's and may be links. True when the folder is there; each
// link renamed is appended to `setAside`.
bool MakeRealFolder(const std::string& root, const std::string& sub, std::vector<SetAside>& setAside);
// Paths of the regular files directly in `folder` whose name matches `pattern` ('*' and '?').
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);
// Deletes a folder and everything in it, making each entry writable first; true when gone.
bool DeleteRecursive(const std::string& path);
bool DeleteFile(const std::string& path);
// Reads of whole files take regular files only (a link to one counts) of at most `maxBytes`;
// anything else (a device, a FIFO, a folder, a file over the limit) reads as nothing, at once.
constexpr size_t kDefaultReadLimit = 64u << 20;
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, size_t maxBytes = kDefaultReadLimit);
std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = kDefaultReadLimit);
// Plain write that replaces the file in place.
bool WriteBytes(const std::string& path, const void* data, size_t size);
// Writes to a temporary name beside `path`, syncs it, then renames it over `path`.
// Durable also survives a power cut (the data and the rename are synced to the disk); KillSafe
// only guarantees that a process killed mid-write leaves the old or the new file, and is much
// quicker where a file is written often.
enum class WriteSafety { Durable, KillSafe };
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, WriteSafety safety = WriteSafety::Durable);
inline bool WriteFileAtomic(const std::string& path, const std::string& text, WriteSafety safety = WriteSafety::Durable) {
  return WriteFileAtomic(path, text.data(), text.size(), safety);
}
inline bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                            WriteSafety safety = WriteSafety::Durable) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), safety);
}
// Like WriteFileAtomic (durable), but never replaces a file: when `path` is taken the result
// says so and the file there is left as it was.
enum class NewFileResult { Written, Taken, Failed };
NewFileResult WriteNewFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
// The same at folder/name + extension, or when that is taken at name-2, name-3, … : the path
// written, or none when nothing could be. The folder must exist.
std::optional<std::string> WriteNewFileNumbered(const std::string& folder, const std::string& name,
                                                const std::string& extension, const std::vector<uint8_t>& bytes);
// "a/b" + "c" = "a/b/c".
std::string Join(const std::string& a, const std::string& b);
// "file:///abs/path" for an absolute path (spaces and other unsafe bytes percent-encoded).
std::string FileUrl(const std::string& absolutePath);
std::string FileNameWithoutExtension(const std::string& path);
// When the file's content last changed, in nanoseconds of the file system's clock; none when it
// is not there.
std::optional<int64_t> ModifiedTime(const std::string& path);
// Removes the temporary files that WriteFileAtomic left in `folder` when its process was killed
// (those of a process still running are kept); returns how many went.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace files
}  // namespace cb
