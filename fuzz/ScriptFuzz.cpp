// A headless script file into its parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/backends/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cb::ScriptParseResult result = cb::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // A script that is refused must say where it went wrong: an error text without "line " in it
  // traps.
  if (!result.ok() && result.error.find("line ") == std::string::npos) __builtin_trap();
  return 0;
}
