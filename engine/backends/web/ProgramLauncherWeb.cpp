// The browser starts no programs: links and the share sheet go to the page instead, and the
// desktop's parts that the web backend borrows are never handed a launcher.
#include "engine/backends/desktop/ProgramLauncher.h"

namespace cb {

ProgramLauncher::~ProgramLauncher() = default;

bool ProgramLauncher::Launch(const std::vector<std::string>&, std::string& error) {
  error = "the browser starts no programs";
  return false;
}

void ProgramLauncher::Reap() {}

}  // namespace cb
