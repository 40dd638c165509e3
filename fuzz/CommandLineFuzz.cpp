// A command line (arguments separated by NUL bytes in the input) into its parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  cb::CommandLineResult result = cb::ParseCommandLine(args);
  if (result.ok() && result.options.safeArea) {
    // An accepted safe area lies inside the screen.
    const auto& a = *result.options.safeArea;
    if (a.x < 0 || a.y < 0 || a.width <= 0 || a.height <= 0 || a.x > result.options.screenWidth - a.width ||
        a.y > result.options.screenHeight - a.height)
      __builtin_trap();
  }
  return 0;
}
