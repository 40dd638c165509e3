#include "app/canvas/TextureStore.h"

#include "app/canvas/TextureScales.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"

std::string TextureStore::filePath(const cb::Engine& engine) { return engine.folders.temporaryCache + "/My Works/"; }

std::string TextureStore::ImagePath(const cb::Engine& engine, int category, int picture) {
  return filePath(engine) + std::to_string(category) + "_image_" + std::to_string(picture) + ".png";
}

std::string TextureStore::DisplayPath(const cb::Engine& engine, int category, int picture) {
  return filePath(engine) + std::to_string(category) + "_display_" + std::to_string(picture) + ".png";
}

static bool WritePng(cb::Engine& engine, const std::string& tag, const cb::Texture& tex) {
  const std::string folder = TextureStore::filePath(engine);
  if (!cb::files::Exists(folder) && !cb::files::CreateFolders(folder)) {
    engine.log.Info("Could not create " + folder);
    return false;
  }
  // The artwork files are RGBA, whatever the picture holds.
  std::vector<uint8_t> png = cb::EncodePng(tex, cb::PngSpeed::Fast, cb::PngChannels::Rgba);
  if (png.empty() || !cb::files::WriteFileAtomic(folder + tag + ".png", png, cb::files::WriteSafety::KillSafe)) {
    engine.log.Info("Could not write " + folder + tag + ".png");
    return false;
  }
  return true;
}

bool TextureStore::WriteTextureToFile(cb::Engine& engine, const std::string& tag, const cb::Texture* tex) {
  return tex && WritePng(engine, tag, *tex);
}

bool TextureStore::WriteCompressedTexture(cb::Engine& engine, const std::string& tag, const cb::Texture* tex) {
  if (!tex) return false;
  cb::TexturePtr half = TextureScales::ResizeTexture(tex, TextureScales::ImageFilterMode::Average, tex->width() / 2,
                                                     tex->height() / 2);
  return half && WritePng(engine, tag, *half);
}

void TextureStore::TidyFolder(cb::Engine& engine) {
  const std::string folder = filePath(engine);
  if (!cb::files::IsDirectory(folder)) return;
  if (int removed = cb::files::RemoveStaleTemporaries(folder))
    engine.log.Info("Removed " + std::to_string(removed) + " unfinished artwork files");
  const std::string marker = "_image_";
  for (const std::string& image : cb::files::ListFiles(folder, "*" + marker + "*.png")) {
    std::string name = image.substr(folder.size());
    std::string display = folder + name.replace(name.find(marker), marker.size(), "_display_");
    std::optional<int64_t> imageTime = cb::files::ModifiedTime(image), displayTime = cb::files::ModifiedTime(display);
    if (displayTime && imageTime && *displayTime >= *imageTime) continue;
    cb::PngDecodeResult picture = cb::LoadPng(image);
    // A picture that does not decode stays as it is; the canvas starts clean over it.
    if (!picture) continue;
    std::string tag = cb::files::FileNameWithoutExtension(display);
    if (WriteCompressedTexture(engine, tag, picture.texture.get()))
      engine.log.Info("Made the thumbnail again from its picture: " + tag);
  }
}
