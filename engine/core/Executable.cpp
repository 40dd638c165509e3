/*
 * Follows the /proc/self/exe link to the running binary's path, so the working directory plays no
 * part.
 */
#include "engine/core/Executable.h"

#include <filesystem>
#include <system_error>

namespace cb::files {

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path().string();
}

}  // namespace cb::files
