// The floors of the house on small trees of their own: the build's check (cmake/CheckLayers.cmake)
// stops an include that reaches up or sideways, quoted, angle-bracketed or relative, a file in a
// folder that is no floor, and a forward declaration of a class from a floor above; and each
// library's include tree makes the compiler refuse such an include with the floors it may use.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

struct Case {
  const char* file;
  const char* line;           // the file's one line
  bool passes;
  const char* other = nullptr;  // a file that is there too, when the case needs one
  const char* otherLine = "";
};

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text << "\n";
}

// Runs the check over a tree holding the case's files; whether it passed.
bool CheckPasses(const test::ScratchFolder& dir, const Case& c) {
  Write(dir / c.file, c.line);
  if (c.other) Write(dir / c.other, c.otherLine);
  const std::string command = "cmake -DROOT=" + dir.path() + " -DSTAMP=" + (dir / "stamp") +
                              " -P " CRAYONBOX_SOURCE_DIR "/cmake/CheckLayers.cmake >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(LayersCheck, IncludesGoDownTheFloorsOnly) {
  const Case cases[] = {
      {"app/canvas/A.cpp", "#include \"app/shell/SoundManager.h\"", true},
      {"app/promo/A.cpp", "#include \"app/catalogue/ImageManager.h\"", true},
      {"app/shell/A.cpp", "#include \"app/canvas/DrawManager.h\"", false},
      {"app/catalogue/A.cpp", "#include \"app/promo/CrossPromo.h\"", false},
      {"app/canvas/A.cpp", "#include \"app/glow/LineCreator.h\"", false},  // the same floor, another folder
      {"app/coins/A.cpp", "#include <app/canvas/DrawManager.h>", false},   // angle brackets
      {"app/canvas/A.cpp", "#include \"../glow/LineCreator.h\"", false, "app/glow/LineCreator.h"},
      {"app/canvas/A.cpp", "#include \"../shell/SoundManager.h\"", true, "app/shell/SoundManager.h"},
      {"engine/core/A.cpp", "#include \"../../tests/core/ScratchFolder.h\"", false, "tests/core/ScratchFolder.h"},
      {"app/canvas/A.cpp", "#include \"app/stickers/Sticker.h\"", false},  // a folder that is no floor
      {"engine/core/A.cpp", "#include \"engine/render/Texture.h\"", false},
      {"engine/ui/A.cpp", "#include \"app/shell/Globale.h\"", false},
      {"engine/platform/A.cpp", "#include \"engine/core/Engine.h\"", true},
      {"engine/platform/A.h", "#include \"engine/core/Engine.h\"", false},  // its headers need only value types
      {"engine/platform/A.h", "#include \"engine/core/Math.h\"", true},
      {"engine/backends/desktop/A.cpp", "#include \"engine/backends/Backend.h\"", true},
      {"engine/backends/desktop/A.cpp", "#include \"engine/backends/sdl/SdlBackend.h\"", false},
      {"layouts/A.cpp", "#include \"engine/backends/sdl/SdlBackend.h\"", false},
      {"main/A.cpp", "#include <engine/backends/sdl/SdlBackend.h>", true},
      {"main/A.cpp", "#include <nlohmann/json.hpp>", true},  // outside the tree
  };
  for (const Case& c : cases) {
    test::ScratchFolder dir;
    EXPECT_EQ(CheckPasses(dir, c), c.passes) << c.file << ": " << c.line;
  }
}

TEST(LayersCheck, EveryFolderWithCodeIsAFloor) {
  const Case cases[] = {
      {"app/stickers/A.cpp", "#include \"app/shell/SoundManager.h\"", false},
      {"engine/audio/A.h", "#pragma once", false},
      {"app/A.cpp", "int x;", false},
      {"engine/core/sub/A.cpp", "int x;", false},
      {"app/glow/A.cpp", "int x;", true},
      {"app/stickers/README.md", "not code", true},
  };
  for (const Case& c : cases) {
    test::ScratchFolder dir;
    EXPECT_EQ(CheckPasses(dir, c), c.passes) << c.file;
  }
}

TEST(LayersCheck, ForwardDeclarationsNameOnlyClassesBelow) {
  const char* gate = "app/promo/ParentalGate.h";
  const char* gateClass = "class ParentalGate final : public cb::Component {};";
  const Case cases[] = {
      {"app/shell/DisablePanel.h", "class ParentalGate;", false, gate, gateClass},
      {"app/home/GameManager.h", "class ParentalGate;", true, gate, gateClass},
      {"app/shell/DisablePanel.h", "struct sqlite3;", true},  // an outside library's
      // The platform's interfaces hand textures on by pointer (Layers.cmake allows the name).
      {"engine/platform/Platform.h", "class Texture;", true, "engine/render/Texture.h", "class Texture {"},
      {"engine/core/Engine.h", "class Texture;", false, "engine/render/Texture.h", "class Texture {"},
  };
  for (const Case& c : cases) {
    test::ScratchFolder dir;
    EXPECT_EQ(CheckPasses(dir, c), c.passes) << c.file << ": " << c.line << " with " << c.other;
  }
}

struct Compiled {
  bool ok;
  std::string messages;
};

// Preprocesses one line as a file of `library` would be, against that library's include tree.
Compiled Preprocess(const test::ScratchFolder& dir, const std::string& library, const std::string& line) {
  Write(dir / "fixture.cpp", line);
  const std::string command = std::string(CRAYONBOX_CXX_COMPILER) + " -std=c++20 -E -I " CRAYONBOX_BINARY_DIR "/floors/" +
                              library + " " + (dir / "fixture.cpp") + " -o /dev/null 2>" + (dir / "messages");
  const bool ok = std::system(command.c_str()) == 0;
  std::ifstream in(dir / "messages");
  return {ok, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(FloorIncludeTrees, TheCompilerRefusesWhatAFloorMayNotSee) {
  struct TreeCase {
    const char* library;
    const char* line;
    const char* refusal;  // null: it compiles
  };
  const TreeCase cases[] = {
      {"crayonbox_coins", "#include <app/canvas/DrawManager.h>",
       "app/canvas/DrawManager.h is not on the floors of app/coins, which may include: app/coins engine/core"},
      {"crayonbox_canvas", "#include \"app/glow/LineCreator.h\"", "is not on the floors of app/canvas"},
      {"crayonbox_core", "#include \"engine/render/Texture.h\"", "is not on the floors of engine/core"},
      {"crayonbox_layouts", "#include \"engine/backends/sdl/SdlBackend.h\"", "is not on the floors of layouts"},
      {"crayonbox_shell", "#include \"app/stickers/Sticker.h\"", "No such file"},
      {"crayonbox_canvas", "#include \"app/shell/SoundManager.h\"", nullptr},
      {"crayonbox_desktop", "#include \"engine/backends/Backend.h\"", nullptr},
      {"crayonbox_main", "#include \"engine/backends/headless/HeadlessBackend.h\"", nullptr},
  };
  for (const TreeCase& c : cases) {
    test::ScratchFolder dir;
    Compiled compiled = Preprocess(dir, c.library, c.line);
    if (!c.refusal) {
      EXPECT_TRUE(compiled.ok) << c.library << ": " << c.line << "\n" << compiled.messages;
      continue;
    }
    EXPECT_FALSE(compiled.ok) << c.library << ": " << c.line;
    EXPECT_NE(compiled.messages.find(c.refusal), std::string::npos) << compiled.messages;
  }
}

}  // namespace
}  // namespace cb
