// Where the running program's file is, for finding what is installed beside it.
#pragma once

#include <string>

namespace cb::files {

// The folder holding the running executable; empty when the system does not say.
std::string ExecutableFolder();

}  // namespace cb::files
