// A fresh empty folder for one test, removed afterwards whatever the test left in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace cb::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("crayonbox-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                .string();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    // Tests may leave read-only entries behind; give everything back before removing it.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      // A link's rights are those of what it points to, which is not ours to change.
      if (!it->is_symlink(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace cb::test
