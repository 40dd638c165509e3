/*
 * Runs the file and folder helpers against a real file system, each test in a scratch folder of
 * its own where it needs one. The tests first build an awkward state, such as read-only folders,
 * links, a FIFO or a file-size limit, then call a helper and look at the disk as well as at the
 * returned value. Much of the checking concerns what must stay as it was: the old file after a
 * failed replace, and whatever a link points to. State that belongs to the whole process, such as
 * environment variables, the size limit and a signal handler, is put back by the test that changes
 * it.
 */
#include "engine/core/Files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/ScratchFolder.h"

namespace cb {

namespace {

// Sets an environment variable for one scope and puts the old value back afterwards.
class EnvironmentOverride {
 public:
  // A null `value` removes the variable for the scope. The old value is copied, since the pointer
  // from getenv may no longer hold after setenv. The name is kept as a bare pointer and must
  // outlive the object, as string literals do.
  EnvironmentOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Objects in nested scopes are destroyed innermost first, so overrides of the same variable
  // unwind in the right order.
  ~EnvironmentOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which differs from being set to an empty text: the
  // destructor then removes it.
  std::optional<std::string> old_;
};

// Sorted because a directory iterator gives its entries in no fixed order. Hidden files are listed
// too, so a temporary left behind under any name shows up.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Root ignores permissions, so as root the deletion runs in a child that has become an ordinary
// user owning the tree; otherwise a missing chmod would go unnoticed.
bool DeleteRecursiveWithoutPrivileges(const std::string& scratch, const std::string& root) {
  // An ordinary user is already bound by the permissions, so no child is needed.
  if (geteuid() != 0) return files::DeleteRecursive(root);
  const uid_t nobody = 65534;
  // The scratch folder changes hands as well: removing the tree's root needs write permission on
  // the folder that holds it.
  if (chown(scratch.c_str(), nobody, nobody) != 0) return false;
  // The iterator yields what lies below `root` but not `root` itself, which is why that gets its
  // own chown after the loop. lchown changes a link and not its target.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (lchown(entry.path().c_str(), nobody, nobody) != 0) return false;
  if (chown(root.c_str(), nobody, nobody) != 0) return false;
  // Giving up root cannot be undone, so only the child does it and the test process keeps its
  // rights.
  pid_t child = fork();
  if (child == 0) {
    // The group has to change first, because setgid would be refused once setuid has dropped root.
    // If either call fails, && stops before the deletion, so it never runs with root's rights.
    bool ok = setgid(nobody) == 0 && setuid(nobody) == 0 && files::DeleteRecursive(root);
    // _exit skips destructors and exit handlers, so the child neither removes the parent's scratch
    // folder nor writes out the test program's buffered output a second time.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal counts as a failure, just like one that exits with 1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(FilesTest, DataDirHoldsBothFoldersAsAbsolutePaths) {
  // A relative folder is taken from the current directory. The last check shows that resolving
  // only works out paths and creates nothing.
  AppFolders folders = AppFolders::Resolve("some/dir");
  std::string root = (std::filesystem::current_path() / "some/dir").string();
  EXPECT_EQ(folders.temporaryCache, root + "/cache");
  EXPECT_EQ(folders.persistent, root + "/data");
  EXPECT_FALSE(files::Exists(root));
}

TEST(FilesTest, FoldersFollowXdgVariablesElseHome) {
  // Stays in force for both halves of the test, so the results do not depend on the machine's own
  // home folder.
  EnvironmentOverride home("HOME", "/home/kid");
  {
    EnvironmentOverride cache("XDG_CACHE_HOME", "/xdg/cache");
    EnvironmentOverride data("XDG_DATA_HOME", "/xdg/data");
    AppFolders folders = AppFolders::Resolve("");
    EXPECT_EQ(folders.temporaryCache, "/xdg/cache/crayonbox");
    EXPECT_EQ(folders.persistent, "/xdg/data/crayonbox");
  }
  // The inner overrides are gone by now, and the machine may have its own value, so the variable
  // is removed explicitly. The relative path in the next line must be ignored, as the XDG rules
  // ask, so both folders fall back to HOME.
  EnvironmentOverride cache("XDG_CACHE_HOME", nullptr);
  EnvironmentOverride data("XDG_DATA_HOME", "relative/is/ignored");
  AppFolders folders = AppFolders::Resolve("");
  EXPECT_EQ(folders.temporaryCache, "/home/kid/.cache/crayonbox");
  EXPECT_EQ(folders.persistent, "/home/kid/.local/share/crayonbox");
}

TEST(FilesTest, PathHelpers) {
  EXPECT_EQ(files::FileUrl("/tmp/a b/Ad Info.txt"), "file:///tmp/a%20b/Ad%20Info.txt");
  // The accented letter is two bytes in UTF-8 and each is escaped by itself. '#' and '%' must be
  // escaped too, or they would read as the start of a fragment and of an escape.
  EXPECT_EQ(files::FileUrl("/x/caf\xC3\xA9#1%.png"), "file:///x/caf%C3%A9%231%25.png");
  EXPECT_EQ(files::Join("a/b", "c"), "a/b/c");
  EXPECT_EQ(files::Join("a/b/", "c"), "a/b/c");
  // An empty folder adds no slash, which would turn a relative name into an absolute path.
  EXPECT_EQ(files::Join("", "c"), "c");
  EXPECT_EQ(files::FileNameWithoutExtension("Display/Animals/cat.png"), "cat");
  // Only the last extension goes, and the dot in the folder name "a.b" plays no part.
  EXPECT_EQ(files::FileNameWithoutExtension("a.b/c.tar.gz"), "c.tar");
}

TEST(FilesTest, ListFilesMatchesOnlyRegularFilesDirectlyInTheFolder) {
  test::ScratchFolder folder;
  // Each name tests one rule: "bb.png" that '?' stands for exactly one character, "x.png.bak" that
  // the whole name must match, and "[1].png" that brackets are plain characters and not a set.
  for (const char* name : {"a.png", "bb.png", "c.txt", "x.png.bak", "[1].png"})
    ASSERT_TRUE(files::WriteBytes(folder / name, "x", 1));
  // "sub/d.png" would appear if the search went into subfolders, and "folder.png" if a folder with
  // a matching name were taken for a file.
  ASSERT_TRUE(files::CreateFolders(folder / "sub"));
  ASSERT_TRUE(files::WriteBytes(folder / "sub/d.png", "x", 1));
  ASSERT_TRUE(files::CreateFolders(folder / "folder.png"));

  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.png", {"[1].png", "a.png", "bb.png"}},
      {"?.png", {"a.png"}},
      {"*", {"[1].png", "a.png", "bb.png", "c.txt", "x.png.bak"}},
      {"[1].png", {"[1].png"}},
      {"c.txt", {"c.txt"}},
      {"*.jpg", {}},
  };
  // The comparison covers order as well as content: full paths sorted by byte value, where '['
  // comes before the small letters.
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& name : c.names) expected.push_back(folder / name);
    EXPECT_EQ(files::ListFiles(folder.path(), c.pattern), expected) << c.pattern;
  }
  EXPECT_TRUE(files::ListFiles(folder / "missing", "*").empty());
}

TEST(FilesTest, DeleteRecursiveRemovesReadOnlyEntries) {
  test::ScratchFolder folder;
  std::string root = folder / "tree";
  ASSERT_TRUE(files::CreateFolders(root + "/locked/deeper"));
  ASSERT_TRUE(files::WriteBytes(root + "/plain.txt", "x", 1));
  ASSERT_TRUE(files::WriteBytes(root + "/readonly.txt", "x", 1));
  ASSERT_TRUE(files::WriteBytes(root + "/locked/inside.txt", "x", 1));
  ASSERT_TRUE(files::WriteBytes(root + "/locked/deeper/more.txt", "x", 1));
  // The read-only folders are the hard part: an entry can be removed only from a folder that is
  // writable, so the deletion must first give itself that right on "locked" and on "deeper". The
  // mode of a file does not stop its removal.
  chmod((root + "/readonly.txt").c_str(), 0444);
  chmod((root + "/locked/deeper").c_str(), 0555);
  chmod((root + "/locked").c_str(), 0555);

  EXPECT_TRUE(DeleteRecursiveWithoutPrivileges(folder.path(), root));
  EXPECT_FALSE(files::Exists(root));
  EXPECT_TRUE(files::DeleteRecursive(root)) << "an absent folder is already gone";
}

TEST(FilesTest, BytesRoundTripAndMissingFilesReadAsNothing) {
  test::ScratchFolder folder;
  // Zero bytes at both ends, a newline and 0xFF would expose a helper that stops at a terminator
  // or translates text: a C string made from this would be empty instead of 5 bytes long.
  const uint8_t bytes[] = {0, 1, 0xFF, '\n', 0};
  ASSERT_TRUE(files::WriteBytes(folder / "b.bin", bytes, sizeof bytes));
  EXPECT_EQ(files::ReadBytes(folder / "b.bin"), std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  EXPECT_EQ(files::ReadText(folder / "b.bin")->size(), sizeof bytes);
  EXPECT_EQ(files::ReadBytes(folder / "missing"), std::nullopt);
  EXPECT_EQ(files::ReadText(folder.path()), std::nullopt) << "a folder is not a file";
  // The parent folder is not created on the way, so the write fails.
  EXPECT_FALSE(files::WriteBytes(folder / "missing/b.bin", bytes, sizeof bytes));
  EXPECT_TRUE(files::DeleteFile(folder / "b.bin"));
  EXPECT_FALSE(files::Exists(folder / "b.bin"));
}

TEST(FilesTest, AtomicReplaceSwapsContentAndLeavesNoTemporary) {
  test::ScratchFolder folder;
  // The first call has no file to replace and the second has one, so both ways are covered.
  ASSERT_TRUE(files::WriteFileAtomic(folder / "art.png", std::string("old")));
  ASSERT_TRUE(files::WriteFileAtomic(folder / "art.png", std::string("new content")));
  EXPECT_EQ(files::ReadText(folder / "art.png"), "new content");
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"art.png"});
}

TEST(FilesTest, AtomicReplaceThatCannotWriteKeepsTheOldFile) {
  test::ScratchFolder folder;
  ASSERT_TRUE(files::WriteFileAtomic(folder / "art.png", std::string("old")));
  std::string big(64 * 1024, 'n');
  {
    // A file-size limit makes the temporary write fail part-way, even for root, which
    // ignores read-only folders.
    rlimit saved{};
    // Saved so that it can be put back. Only the soft limit is lowered below, and a process may
    // raise that again up to its hard limit without special rights.
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the helper can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1,024 bytes against the 65,536 of `big`, so the write starts well and then fails.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = files::WriteFileAtomic(folder / "art.png", big);
    // Put back before any check, because the limit holds for the whole process, including a report
    // the test program may be writing to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
  }
  EXPECT_EQ(files::ReadText(folder / "art.png"), "old");
  // The half-written temporary must be gone too, not just the old content kept.
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"art.png"});
  EXPECT_FALSE(files::WriteFileAtomic(folder / "missing/art.png", big));
}

// A link inside an app folder that points somewhere else: every operation on the folder touches
// the link only, never what it points to.
TEST(FilesTest, LinksOutOfAnAppFolderAreNeverFollowed) {
  test::ScratchFolder folder;
  std::string outside = folder / "outside";
  ASSERT_TRUE(files::CreateFolders(outside + "/inner"));
  ASSERT_TRUE(files::WriteBytes(outside + "/keep.txt", "keep", 4));
  ASSERT_TRUE(files::WriteBytes(outside + "/inner/keep.txt", "keep", 4));
  chmod((outside + "/keep.txt").c_str(), 0444);
  std::string cache = folder / "cache";
  ASSERT_TRUE(files::CreateFolders(cache));

  // The closing slash matters: the system resolves a path such as "Cache/" to the folder behind
  // the link, so a deletion that passed it on unchanged would reach `outside`. The link is made
  // anew in each round because the round before removed it.
  for (const char* asked : {"Cache/", "Cache", "Cache//"}) {
    SCOPED_TRACE(asked);
    ASSERT_EQ(symlink(outside.c_str(), (cache + "/Cache").c_str()), 0);
    EXPECT_TRUE(files::DeleteRecursive(cache + "/" + asked));
    // With an error code, is_symlink reports a failure there instead of throwing.
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::is_symlink(cache + "/Cache", ec)) << "the link itself goes";
    EXPECT_EQ(files::ReadText(outside + "/keep.txt"), "keep");
    EXPECT_EQ(files::ReadText(outside + "/inner/keep.txt"), "keep");
    struct stat info{};
    // chmod follows links, so a deletion that made entries writable without looking for links
    // first would have changed this 0444. The mask drops the file-type bits.
    ASSERT_EQ(stat((outside + "/keep.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u) << "rights of what the link points to stay";
  }

  // A link to a folder deleted as a file, and a plain write through a link to a file.
  ASSERT_EQ(symlink(outside.c_str(), (cache + "/dir.png").c_str()), 0);
  EXPECT_TRUE(files::DeleteFile(cache + "/dir.png"));
  EXPECT_TRUE(files::IsDirectory(outside));
  ASSERT_EQ(symlink((outside + "/inner/keep.txt").c_str(), (cache + "/file.png").c_str()), 0);
  // The two writers treat a link differently: the plain one refuses and returns false, while the
  // atomic one succeeds by putting a new file in the link's place. In both cases the target keeps
  // its text.
  EXPECT_FALSE(files::WriteBytes(cache + "/file.png", "new", 3));
  EXPECT_EQ(files::ReadText(outside + "/inner/keep.txt"), "keep");
  EXPECT_TRUE(files::WriteFileAtomic(cache + "/file.png", std::string("new")));
  EXPECT_EQ(files::ReadText(outside + "/inner/keep.txt"), "keep") << "the link is replaced, not written through";
}

// Reads take regular files only and stop at their limit; a device, a FIFO or a folder in a
// file's place reads as an unreadable file and never blocks.
TEST(FilesTest, ReadsTakeOnlyRegularFilesWithinTheirLimit) {
  test::ScratchFolder folder;
  ASSERT_TRUE(files::WriteBytes(folder / "small.txt", "0123456789", 10));
  // /dev/zero never ends, so a read until end of file would not return.
  ASSERT_EQ(symlink("/dev/zero", (folder / "zero.png").c_str()), 0);
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a wrong
  // read would show as a hang.
  ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(symlink((folder / "small.txt").c_str(), (folder / "link.txt").c_str()), 0);

  // The limit is inclusive: ten bytes pass at 10. At 9 the result is nothing at all, not the first
  // nine bytes.
  EXPECT_EQ(files::ReadText(folder / "small.txt", 10), "0123456789");
  EXPECT_EQ(files::ReadText(folder / "link.txt", 10), "0123456789") << "a link to a regular file reads";
  EXPECT_EQ(files::ReadText(folder / "small.txt", 9), std::nullopt) << "over the limit";
  EXPECT_EQ(files::ReadBytes(folder / "zero.png"), std::nullopt);
  EXPECT_EQ(files::ReadBytes(folder / "fifo.png"), std::nullopt);
  EXPECT_EQ(files::ReadBytes(folder.path()), std::nullopt);
}

}  // namespace cb

namespace cb {

// A link where one of the app's folders belongs (to a folder, or dangling) is renamed aside with
// what it points to untouched, and a real folder takes its place, at every step from the app's
// folder down. A file in the way is left alone.
TEST(FilesTest, ALinkInAnAppFoldersPlaceIsSetAsideForARealFolder) {
  // `inTheWay` and `sub` can differ: in the third case the link stands at "app/a" while "a/b" is
  // asked for, so a parent has to be replaced before the last folder can be made.
  struct Case {
    const char* name;
    const char* inTheWay;  // relative to the scratch folder, below "app"
    const char* sub;       // asked for below "app"
    enum { LinkToOutside, DanglingLink, File } what;
  };
  const Case cases[] = {
      {"the app folder a link", "app", "", Case::LinkToOutside},
      {"a subfolder a link", "app/My Works", "My Works", Case::LinkToOutside},
      {"a parent on the way a link", "app/a", "a/b", Case::LinkToOutside},
      {"a dangling link", "app/Cache", "Cache/", Case::DanglingLink},
      {"a file", "app/My Works", "My Works", Case::File},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const std::string outside = folder / "outside";
    ASSERT_TRUE(files::CreateFolders(outside));
    ASSERT_TRUE(files::WriteBytes(outside + "/0_image_1.png", "keep", 4));
    const std::string way = folder / c.inTheWay;
    // Makes only the folders above the entry, since the entry itself must be a link or a file. For
    // "app" that is the scratch folder, which already exists.
    ASSERT_TRUE(files::CreateFolders(std::filesystem::path(way).parent_path().string()));
    bool made = c.what == Case::LinkToOutside ? symlink(outside.c_str(), way.c_str()) == 0
                : c.what == Case::DanglingLink ? symlink((folder / "nowhere").c_str(), way.c_str()) == 0
                                               : files::WriteBytes(way, "file", 4);
    ASSERT_TRUE(made);
    // A name already taken beside it is skipped, never replaced.
    ASSERT_TRUE(files::WriteBytes(way + ".aside-1", "taken", 5));

    // Receives one record for each entry that was moved, with its old path and its new one.
    std::vector<files::SetAside> setAside;
    const bool real = files::MakeRealFolder(folder / "app", c.sub, setAside);
    EXPECT_EQ(files::ReadText(way + ".aside-1"), "taken");
    EXPECT_EQ(files::ReadText(outside + "/0_image_1.png"), "keep");
    // The picture written above is the only entry. Had the link at "app/a" been followed, a folder
    // "b" would have appeared here as a second one. The empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1) << "nothing made outside";
    // A file is not moved: the call fails, records nothing and leaves the text in place, so the
    // folder checks below do not apply.
    if (c.what == Case::File) {
      EXPECT_FALSE(real);
      EXPECT_TRUE(setAside.empty());
      EXPECT_EQ(files::ReadText(way), "file");
      continue;
    }
    ASSERT_TRUE(real);
    const std::string wanted = folder / ("app/" + std::string(c.sub));
    struct stat info{};
    ASSERT_EQ(lstat(wanted.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a real folder, not a link to one";
    ASSERT_EQ(setAside.size(), 1u);
    // The record names the entry that was in the way, which for "a/b" is "app/a" and not the
    // folder asked for. The new name ends in 2 because "aside-1" was taken beforehand.
    EXPECT_EQ(setAside[0].path, way);
    EXPECT_EQ(setAside[0].aside, way + ".aside-2");
    // Reads the target stored in the link, which works for the dangling one too, as the target
    // need not exist.
    EXPECT_EQ(std::filesystem::read_symlink(way + ".aside-2"),
              c.what == Case::LinkToOutside ? outside : folder / "nowhere") << "the link is kept as it was";

    // Emptied so that the second call, which finds a real folder, can be seen to add nothing.
    setAside.clear();
    EXPECT_TRUE(files::MakeRealFolder(folder / "app", c.sub, setAside));
    EXPECT_TRUE(setAside.empty()) << "a real folder is left as it is";
  }
}

// The app's folders are made real from the app's folder down, with a log line for each entry set
// aside; the folders above it are the user's, and a link there is followed.
TEST(FilesTest, AppFoldersAreMadeRealBelowTheUsersFoldersWithALogLine) {
  test::ScratchFolder folder;
  ASSERT_TRUE(files::CreateFolders(folder / "real-home"));
  // Two links with opposite rules: "home" lies above the app's folders and is followed, while
  // "cache" stands in the place of an app folder and must be set aside.
  ASSERT_EQ(symlink((folder / "real-home").c_str(), (folder / "home").c_str()), 0);
  ASSERT_TRUE(files::CreateFolders(folder / "outside"));
  ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "real-home/cache").c_str()), 0);
  AppFolders folders{folder / "home/cache", folder / "home/data"};
  Time time;
  // The log keeps a pointer to the trace, and the trace is built on the clock, so they are
  // declared in this order and destroyed in reverse.
  Trace trace(time);
  ASSERT_TRUE(trace.Open(folder / "trace.jsonl"));
  Log log(&trace);
  log.SetEchoToStderr(false);
  // A folder one level below the linked one is asked for, so this single call has to replace
  // "cache" and then make "My Works" inside the new folder.
  EXPECT_TRUE(folders.MakeReal(folders.temporaryCache + "/My Works/", log));
  EXPECT_TRUE(files::IsDirectory(folder / "real-home/cache/My Works")) << "through the user's link";
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "real-home/cache.aside-1"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "outside"), {}), 0);
  // Nothing stood in this folder's place, so it is made without a log line, and the trace ends up
  // with the line about the cache alone.
  EXPECT_TRUE(folders.MakeReal(folders.persistent, log));
  EXPECT_TRUE(files::IsDirectory(folder / "real-home/data"));
  // Closed before it is read back, so the check does not depend on what might still be buffered.
  trace.Close();
  std::vector<std::string> lines;
  std::ifstream in(folder / "trace.jsonl");
  // An event without a "text" field would give an empty string here and break the comparison, so
  // the trace must hold this one log line and nothing more.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line).value("text", ""));
  // The message gives the folder's path as it was asked for, through the "home" link, but only the
  // bare name of the entry set aside.
  EXPECT_EQ(lines, std::vector<std::string>{"A link stood where the folder " + folder / "home/cache" +
                                            " belongs; it is kept as cache.aside-1 and a new folder made"});
}

}  // namespace cb
