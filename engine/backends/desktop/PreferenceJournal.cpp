// The journal file: records appended with one write each, read back at start up to the first one
// that is not whole and sound. The checksum is zlib's CRC-32.
#include "engine/backends/desktop/PreferenceJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Files.h"

namespace cb {

namespace {

constexpr char kMagic[4] = {'C', 'B', 'J', '1'};
constexpr size_t kHeader = 12;
// Far above any batch of preferences; a length beyond it is damage, not a record.
constexpr uint32_t kMaxPayload = 16u << 20;
constexpr int kMaxJournals = 16;
enum Op : uint8_t { kSet = 0, kDelete = 1 };
enum Flags : uint8_t { kBlind = 1 };

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
  Put(out, static_cast<uint32_t>(text.size()));
  out += text;
}

// Reads a payload front to back; any read past its end fails it for good.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  template <class T>
  bool Get(T& value) {
    if (static_cast<size_t>(end_ - at_) < sizeof value) return false;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    uint32_t size = 0;
    if (!Get(size) || static_cast<size_t>(end_ - at_) < size) return false;
    text.assign(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

bool DecodePayload(const uint8_t* data, size_t size, PreferenceBatch& batch) {
  Reader in(data, size);
  uint8_t flags = 0;
  uint32_t count = 0;
  if (!in.Get(flags) || !in.Get(batch.run) || !in.Get(count) || (flags & ~kBlind) != 0) return false;
  batch.blind = (flags & kBlind) != 0;
  // Each change takes at least five bytes, so a count beyond that is no record of ours.
  if (count > size / 5) return false;
  batch.changes.resize(count);
  for (PreferenceChange& change : batch.changes) {
    uint8_t op = 0;
    if (!in.Get(op) || !in.GetText(change.key)) return false;
    if (op == kDelete) continue;
    if (op != kSet) return false;
    uint8_t kind = 0;
    PreferenceValue value;
    if (!in.Get(kind)) return false;
    value.kind = kind;
    bool read = kind == kPreferenceInt     ? in.Get(value.integer)
                : kind == kPreferenceFloat ? in.Get(value.real)
                : kind == kPreferenceString && in.GetText(value.text);
    if (!read) return false;
    change.value = std::move(value);
  }
  return in.AtEnd();
}

bool WriteAllAt(int fd, const char* data, size_t size, off_t at) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd, data, size, at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
    at += written;
  }
  return true;
}

// The journal from its start, up to a limit no journal of sets reaches (what lies beyond is
// dropped like any other unreadable end).
std::string ReadWhole(int fd) {
  constexpr off_t kMostRead = 64 << 20;
  std::string bytes;
  char chunk[64 * 1024];
  for (off_t at = 0; at < kMostRead;) {
    ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
    at += got;
  }
  return bytes;
}

std::string JournalName(const std::string& storePath, int n) {
  return storePath + ".pending" + (n == 0 ? "" : "-" + std::to_string(n + 1));
}

// The journal `path` opened and locked for this process, or -1 when another process holds it
// (or it is no plain file: a link in its place is never followed).
int OpenLocked(const std::string& path, bool create) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    struct stat opened{}, named{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    // Still the file of that name, not one that the process before us removed as we opened it.
    if (::stat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) return fd;
    ::close(fd);
  }
  return -1;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// NAME.pending or NAME.pending-N, as JournalName makes them for the store's file name.
bool IsJournalName(const std::string& name, const std::string& storeName) {
  for (int n = 0; n < kMaxJournals; ++n)
    if (name == JournalName(storeName, n)) return true;
  return false;
}

}  // namespace

void Apply(const PreferenceBatch& batch, PreferenceValues& values) {
  for (const PreferenceChange& change : batch.changes) {
    if (change.value)
      values[change.key] = *change.value;
    else
      values.erase(change.key);
  }
}

std::string PreferenceJournal::Encode(const PreferenceBatch& batch) {
  std::string payload;
  Put(payload, static_cast<uint8_t>(batch.blind ? kBlind : 0));
  Put(payload, batch.run);
  Put(payload, static_cast<uint32_t>(batch.changes.size()));
  for (const PreferenceChange& change : batch.changes) {
    Put(payload, static_cast<uint8_t>(change.value ? kSet : kDelete));
    PutText(payload, change.key);
    if (!change.value) continue;
    const PreferenceValue& value = *change.value;
    Put(payload, static_cast<uint8_t>(value.kind));
    if (value.kind == kPreferenceInt) Put(payload, value.integer);
    else if (value.kind == kPreferenceFloat) Put(payload, value.real);
    else PutText(payload, value.text);
  }
  std::string record(kMagic, sizeof kMagic);
  Put(record, static_cast<uint32_t>(payload.size()));
  Put(record, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(payload.data()), payload.size())));
  return record + payload;
}

std::vector<PreferenceBatch> PreferenceJournal::Decode(const uint8_t* data, size_t size, size_t& used) {
  std::vector<PreferenceBatch> batches;
  used = 0;
  while (size - used >= kHeader) {
    const uint8_t* record = data + used;
    uint32_t length = 0, crc = 0;
    std::memcpy(&length, record + 4, 4);
    std::memcpy(&crc, record + 8, 4);
    if (std::memcmp(record, kMagic, sizeof kMagic) != 0 || length > kMaxPayload || size - used - kHeader < length) break;
    const uint8_t* payload = record + kHeader;
    if (crc32(0, payload, length) != crc) break;
    PreferenceBatch batch;
    if (!DecodePayload(payload, length, batch)) break;
    batches.push_back(std::move(batch));
    used += kHeader + length;
  }
  return batches;
}

PreferenceJournal::Opened PreferenceJournal::Open(const std::string& storePath) {
  Close();
  Opened opened;
  int mine = -1;
  for (int n = 0; n < kMaxJournals && fd_ < 0; ++n) {
    fd_ = OpenLocked(JournalName(storePath, n), /*create=*/true);
    mine = n;
  }
  if (fd_ < 0) return opened;
  path_ = JournalName(storePath, mine);
  opened.ok = true;
  std::string bytes = ReadWhole(fd_);
  size_t used = 0;
  opened.pending = Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), used);
  size_ = static_cast<off_t>(used);
  if (used < bytes.size()) {
    // Appends go on after the last sound record (over the rest, should it not go).
    (void)!::ftruncate(fd_, size_);
    opened.notes.push_back("Preference store: the last " + std::to_string(bytes.size() - used) + " bytes of " +
                           FileName(path_) + " were not a whole record and were dropped");
  }
  // The journals of processes that ended: their batches join this one, then the files go.
  const std::filesystem::path store(storePath);
  const std::string folder = store.has_parent_path() ? store.parent_path().string() : ".";
  for (const std::string& other : files::ListFiles(folder, store.filename().string() + ".pending*")) {
    const std::string name = FileName(other);
    if (name == FileName(path_) || !IsJournalName(name, store.filename().string())) continue;
    int fd = OpenLocked(other, /*create=*/false);
    if (fd < 0) continue;
    std::string theirs = ReadWhole(fd);
    size_t theirsUsed = 0;
    std::vector<PreferenceBatch> batches =
        Decode(reinterpret_cast<const uint8_t*>(theirs.data()), theirs.size(), theirsUsed);
    std::string error;
    bool kept = true;
    for (const PreferenceBatch& batch : batches) kept = kept && Append(batch, error);
    // Only once they are in this journal; a copy kept twice does no harm, as later sets win.
    if (kept) ::unlink(other.c_str());
    ::close(fd);
    if (!batches.empty()) opened.notes.push_back("Preference store: took over the sets left in " + FileName(other));
    opened.pending.insert(opened.pending.end(), batches.begin(), batches.end());
  }
  return opened;
}

bool PreferenceJournal::AppendBytes(const std::string& bytes, std::string& error) {
  if (fd_ < 0) {
    error = "no journal";
    return false;
  }
  if (WriteAllAt(fd_, bytes.data(), bytes.size(), size_)) {
    size_ += static_cast<off_t>(bytes.size());
    return true;
  }
  error = errno ? std::strerror(errno) : "nothing written";
  // A record written in part must not stand before the next one, which in any case goes over it.
  (void)!::ftruncate(fd_, size_);
  return false;
}

bool PreferenceJournal::Append(const PreferenceBatch& batch, std::string& error) {
  return AppendBytes(Encode(batch), error);
}

void PreferenceJournal::Clear() {
  if (fd_ >= 0 && size_ > 0 && ::ftruncate(fd_, 0) == 0) size_ = 0;
}

void PreferenceJournal::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

}  // namespace cb
