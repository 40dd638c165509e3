#include "app/canvas/TextureStore.h"

#include <future>
#include <system_error>

#include "app/canvas/TextureScales.h"
#include "app/shell/GameKeys.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Threads.h"
#include "engine/render/Png.h"

std::string TextureStore::filePath(const cb::Engine& engine) {
  return engine.folders.temporaryCache + "/" + folders::Artwork + "/";
}

std::string TextureStore::ImagePath(const cb::Engine& engine, int category, int picture) {
  return filePath(engine) + std::to_string(category) + "_image_" + std::to_string(picture) + ".png";
}

std::string TextureStore::DisplayPath(const cb::Engine& engine, int category, int picture) {
  return filePath(engine) + std::to_string(category) + "_display_" + std::to_string(picture) + ".png";
}

std::string TextureStore::AsideFolder(const cb::Engine& engine) { return filePath(engine) + "Earlier Drawings/"; }

std::string TextureStore::OutlineDigest(const cb::Texture& outline) {
  // Not owned: the digest is finished before this returns.
  return OutlineDigestInParts(cb::TexturePtr(cb::TexturePtr(), const_cast<cb::Texture*>(&outline))).Finish();
}

OutlineDigestInParts::OutlineDigestInParts(cb::TexturePtr outline)
    : outline_(std::move(outline)), digest_(outline_ ? cb::NewSha256() : nullptr) {}

bool OutlineDigestInParts::Step(int rows) {
  if (!digest_) return true;
  const int height = outline_->height(), end = std::min(height, row_ + std::max(rows, 0));
  const size_t rowBytes = static_cast<size_t>(outline_->width()) * 4;
  const auto* pixels = reinterpret_cast<const char*>(outline_->pixels());
  digest_->Add(std::string_view(pixels + row_ * rowBytes, (end - row_) * rowBytes));
  row_ = end;
  return row_ == height;
}

std::string OutlineDigestInParts::Finish() {
  if (!digest_) return "";
  Step(outline_->height());
  const std::string digest = cb::FinishHex(*digest_);
  digest_.reset();
  if (digest.empty()) return "";
  return std::to_string(outline_->width()) + "x" + std::to_string(outline_->height()) + " " + digest;
}

// The artwork files are RGBA, whatever the picture holds.
static std::vector<uint8_t> Encode(const cb::Texture& tex, const std::string& outline = {}) {
  std::vector<cb::PngText> text;
  if (!outline.empty()) text.push_back({TextureStore::OutlineKey, outline});
  return cb::EncodePng(tex, cb::PngSpeed::Fast, cb::PngChannels::Rgba, text);
}

bool TextureStore::FolderReady(cb::Engine& engine) {
  const std::string folder = TextureStore::filePath(engine);
  if (engine.folders.MakeReal(folder, engine.log)) return true;
  engine.log.Info("Could not create " + folder);
  return false;
}

static bool WriteEncoded(const std::string& folder, const std::string& tag, const std::vector<uint8_t>& png,
                         std::vector<std::string>& notes) {
  if (png.empty() || !cb::files::WriteFileAtomic(folder + tag + ".png", png, cb::files::WriteSafety::KillSafe)) {
    notes.push_back("Could not write " + folder + tag + ".png");
    return false;
  }
  return true;
}

static void Say(cb::Engine& engine, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) engine.log.Info(note);
}

static bool WritePng(cb::Engine& engine, const std::string& tag, const cb::Texture& tex) {
  if (!TextureStore::FolderReady(engine)) return false;
  std::vector<std::string> notes;
  const bool written = WriteEncoded(TextureStore::filePath(engine), tag, Encode(tex), notes);
  Say(engine, notes);
  return written;
}

static cb::TexturePtr Half(const cb::Texture& tex) {
  return TextureScales::ResizeTexture(&tex, TextureScales::ImageFilterMode::Average, tex.width() / 2, tex.height() / 2);
}

bool TextureStore::WriteTextureToFile(cb::Engine& engine, const std::string& tag, const cb::Texture* tex) {
  return tex && WritePng(engine, tag, *tex);
}

bool TextureStore::WriteCompressedTexture(cb::Engine& engine, const std::string& tag, const cb::Texture* tex) {
  if (!tex) return false;
  cb::TexturePtr half = Half(*tex);
  return half && WritePng(engine, tag, *half);
}

bool TextureStore::WriteArtwork(cb::Engine& engine, const std::string& imageTag, const std::string& displayTag,
                                const cb::Texture* tex, const std::string& outline) {
  if (!tex || !FolderReady(engine)) return false;
  std::vector<std::string> notes;
  const bool kept = WriteArtwork(filePath(engine), imageTag, displayTag, tex, outline, notes);
  Say(engine, notes);
  return kept;
}

bool TextureStore::WriteArtwork(const std::string& folder, const std::string& imageTag, const std::string& displayTag,
                                const cb::Texture* tex, const std::string& outline, std::vector<std::string>& notes) {
  if (!tex) return false;
  // The second thread encodes and writes the full-size file (its disk wait overlaps the work
  // here); this one reduces and encodes the thumbnail, then writes it once the full-size file is
  // in place, so the two still land in their order. Both threads only read the picture.
  std::vector<std::string> imageNotes;
  auto writeImage = [&folder, &imageTag, &outline, &imageNotes, tex] {
    return WriteEncoded(folder, imageTag, Encode(*tex, outline), imageNotes);
  };
  std::future<bool> image;
  try {
    image = std::async(cb::kBesideCaller, writeImage);
  } catch (const std::system_error&) {
    // No second thread to be had: one after the other, the picture is stored all the same.
  }
  cb::TexturePtr half = Half(*tex);
  std::vector<uint8_t> thumbnail = half ? Encode(*half) : std::vector<uint8_t>{};
  const bool imageWritten = image.valid() ? image.get() : writeImage();
  notes.insert(notes.end(), imageNotes.begin(), imageNotes.end());
  // The thumbnail follows the picture: when the picture could not be written, the old thumbnail
  // still shows the old picture, which is the one on disk. A thumbnail that fails alone is made
  // again from the picture at the next start.
  if (imageWritten && !(half && WriteEncoded(folder, displayTag, thumbnail, notes)))
    notes.push_back("Could not write the thumbnail " + displayTag);
  return imageWritten;
}

std::string TextureStore::SetAside(cb::Engine& engine, int category, int picture, const std::vector<uint8_t>& png) {
  const std::string folder = AsideFolder(engine);
  const std::string name = std::to_string(category) + "_image_" + std::to_string(picture);
  std::optional<std::string> kept;
  if (engine.folders.MakeReal(folder, engine.log)) kept = cb::files::WriteNewFileNumbered(folder, name, ".png", png);
  if (!kept) return "";
  // The thumbnail first: cut off here, the picture is still in place and is set aside again the
  // next time (its thumbnail made again at start meanwhile); no state shows colours that are gone.
  cb::files::DeleteFile(DisplayPath(engine, category, picture));
  cb::files::DeleteFile(ImagePath(engine, category, picture));
  return *kept;
}

void TextureStore::TidyFolder(cb::Engine& engine) {
  const std::string folder = filePath(engine);
  // A link in the place of either folder is set aside first: neither its pictures nor new ones
  // are ours, and nothing is removed through it.
  if (!engine.folders.MakeReal(folder, engine.log)) return;
  int removed = cb::files::RemoveStaleTemporaries(folder);
  const std::string aside = AsideFolder(engine);
  if (cb::files::IsDirectory(aside) && engine.folders.MakeReal(aside, engine.log))
    removed += cb::files::RemoveStaleTemporaries(aside);
  if (removed) engine.log.Info("Removed " + std::to_string(removed) + " unfinished artwork files");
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
