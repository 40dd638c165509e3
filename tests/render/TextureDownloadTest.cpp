#include "engine/render/TextureDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("crayonbox-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  return path.string();
}

TEST(TextureDownloadTest, DecodesPicturesAndRejectsOtherBodies) {
  Engine engine(test::QuietEngineOptions());
  Texture picture(2, 3);
  picture.SetPixel(1, 2, {1, 2, 3, 255});
  const std::string good = WriteFile("sticker.png", EncodePng(picture));
  const std::string bad = WriteFile("broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', '!'});

  auto ok = GetTexture(engine.requests, "file://" + good, 5);
  auto broken = GetTexture(engine.requests, "file://" + bad, 5);
  // A hundred frames at most, so a request that never finishes ends in a failed check instead of a
  // hang.
  for (int i = 0; i < 100 && !(ok->isDone() && broken->isDone()); ++i) engine.RunFrame();

  ASSERT_EQ(ok->result(), WebResult::Success) << ok->error();
  TexturePtr t = DownloadedTexture(*ok);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "sticker");
  EXPECT_EQ(t->GetPixel(1, 2), (Color32{1, 2, 3, 255}));
  EXPECT_EQ(broken->result(), WebResult::DataProcessingError);
  EXPECT_FALSE(DownloadedTexture(*broken));
  std::filesystem::remove_all(std::filesystem::path(good).parent_path());
}

}  // namespace
}  // namespace cb
