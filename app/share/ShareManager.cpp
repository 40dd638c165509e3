#include "app/share/ShareManager.h"

#include "app/shell/SoundManager.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

std::string ShareManager::TimeName(std::time_t when) {
  cb::LocalTime local = cb::WallClock::Local(when);
  int hour12 = local.hour % 12;
  if (hour12 == 0) hour12 = 12;
  char text[80];  // room for any int, to keep the compiler sure of it
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", hour12, local.minute, local.second, local.day,
                local.month, local.year % 100);
  return text;
}

std::string ShareManager::TimeName() { return TimeName(engine().wallClock.Now()); }

void ShareManager::SaveToGallery() {
  const std::string name = "My Art " + TimeName();
  cb::GalleryWriter& gallery = cb::GetPlatform(engine()).gallery();
  auto done = [this, alive = cb::Ref<ShareManager>(this)](bool ok, const std::string&) {
    PlaySound(SoundManager::Sound::PhotoSaved);
    if (alive && onSaved) onSaved(ok);
  };
  if (gallery.Save(SharedTexture, "My Art", name, done)) return;
  // The pixels could not be read: try once more with a readable copy, under the same name.
  SharedTexture = DeCompress(SharedTexture);
  if (SharedTexture && gallery.Save(SharedTexture, "My Art", name, done)) return;
  if (onSaved) onSaved(false);
}

cb::TexturePtr ShareManager::DeCompress(const cb::TexturePtr& source) {
  if (!source) return nullptr;
  cb::Renderer& renderer = cb::GetRenderer(engine());
  cb::TexturePtr copy = renderer.RenderToNewTexture(source->width(), source->height(),
                                                    [&](cb::RenderTexture& target) { renderer.Blit(*source, target); });
  copy->name = source->name;
  return copy;
}

void ShareManager::Clear_SavedScreenShots() {
  // Only the app's own folder is cleared: a link in its place is set aside, never listed through.
  const std::string& folder = engine().folders.persistent;
  if (!engine().folders.MakeReal(folder, engine().log)) return;
  for (const std::string& file : cb::files::ListFiles(folder, "*.png")) cb::files::DeleteFile(file);
}

void ShareManager::ShareYourArt(bool) {
  Clear_SavedScreenShots();
  const std::string& folder = engine().folders.persistent;
  const std::string path = folder + "/" + TimeName() + "_My Shared Art.png";
  // A picture whose pixels cannot be read goes out as a readable copy, as the gallery's does.
  cb::TexturePtr picture = SharedTexture && !SharedTexture->isReadable ? DeCompress(SharedTexture) : SharedTexture;
  bool written = false;
  if (picture) {
    std::vector<uint8_t> png = cb::EncodePng(*picture);
    written = !png.empty() && cb::files::WriteFileAtomic(path, png);
    if (!written) engine().log.Info("Could not write " + path);
  }
  // Without the file there is nothing to share (waiting for it would wait for ever).
  if (!written) {
    if (onShareFailed) onShareFailed();
    return;
  }
  StartRoutine(OpenShareSheetWhenWritten(path));
}

cb::Routine ShareManager::OpenShareSheetWhenWritten(std::string path) {
  while (!cb::files::Exists(path)) co_await cb::WaitForSeconds(0.05f);
  if (!cb::GetPlatform(engine()).shareSheet().Share(path, "Select sharing app") && onShareFailed) onShareFailed();
}
