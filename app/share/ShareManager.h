// Saving a finished picture to the gallery album "My Art", and handing it to the share sheet
// through a temporary file in the persistent folder.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

class ShareManager final : public cb::Component {
 public:
  static inline cb::Ref<ShareManager> instance;

  // The picture to save or share; the caller owns it and sets it first.
  cb::TexturePtr SharedTexture;
  // What the panel shows the child: whether the picture reached the gallery, and that a share
  // could not start (no file written, no share sheet). Set by the page that shows the panel.
  std::function<void(bool saved)> onSaved;
  std::function<void()> onShareFailed;

  void Awake() override { instance = this; }

  void SaveToGallery();
  void ShareYourArt(bool withSound);
  void Clear_SavedScreenShots();
  // A readable copy of a texture, drawn through a temporary target.
  cb::TexturePtr DeCompress(const cb::TexturePtr& source);

  // Local time as "hhmmssddMMyy": 12-hour clock, minutes, seconds, day, month, two-digit year.
  static std::string TimeName(std::time_t when);
  std::string TimeName();  // now, from the engine's wall clock

 private:
  cb::Routine OpenShareSheetWhenWritten(std::string path);
};
