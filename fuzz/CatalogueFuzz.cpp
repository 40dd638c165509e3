// The catalogue template's JSON (content/ImageManager.json) into its parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/catalogue/ImageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageManagerData catalogue;
  std::string error;
  bool parsed = ImageManagerData::Parse(std::string(reinterpret_cast<const char*>(data), size), catalogue, error);
  // A refusal always says why.
  if (!parsed && error.empty()) __builtin_trap();
  return 0;
}
