// The build's check of the floors (cmake/CheckLayers.cmake) on small trees of its own: an
// include that reaches up, or a platform header that pulls in the engine, stops the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

struct Case {
  const char* file;
  const char* include;
  bool passes;
};

// Runs the check over a tree holding one file with one include; whether it passed.
bool CheckPasses(const test::ScratchFolder& dir, const Case& c) {
  std::filesystem::path file = dir / c.file;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "#include \"" << c.include << "\"\n";
  const std::string command = "cmake -DROOT=" + dir.path() + " -DSTAMP=" + (dir / "stamp") +
                              " -P " CRAYONBOX_SOURCE_DIR "/cmake/CheckLayers.cmake >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(LayersCheck, IncludesGoDownTheFloorsOnly) {
  const Case cases[] = {
      {"app/canvas/A.cpp", "app/shell/SoundManager.h", true},
      {"app/promo/A.cpp", "app/catalogue/ImageManager.h", true},
      {"app/shell/A.cpp", "app/canvas/DrawManager.h", false},
      {"app/catalogue/A.cpp", "app/promo/CrossPromo.h", false},
      {"app/canvas/A.cpp", "app/glow/Glow.h", false},  // the same floor, another folder
      {"engine/core/A.cpp", "engine/render/Texture.h", false},
      {"engine/ui/A.cpp", "app/shell/Globale.h", false},
      {"engine/platform/A.cpp", "engine/core/Engine.h", true},
      {"engine/platform/A.h", "engine/core/Engine.h", false},  // its headers need only value types
      {"engine/platform/A.h", "engine/core/Math.h", true},
      {"layouts/A.cpp", "engine/backends/sdl/SdlBackend.h", false},
      {"main/A.cpp", "engine/backends/sdl/SdlBackend.h", true},
  };
  for (const Case& c : cases) {
    test::ScratchFolder dir;
    EXPECT_EQ(CheckPasses(dir, c), c.passes) << c.file << " including " << c.include;
  }
}

}  // namespace
}  // namespace cb
