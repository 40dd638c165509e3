// A picture stored as the canvas leaves it, for tests of the book: the full-size file and its
// thumbnail (or the given bytes in the thumbnail's place, or no thumbnail for empty bytes), of
// the page's shape unless another size is given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/render/Png.h"

namespace cb::test {

inline void StoreArtwork(const AppFolders& folders, int category, int picture,
                         const std::vector<uint8_t>* display = nullptr, Color32 colour = {230, 60, 60, 255},
                         Vector2Int size = {54, 75}) {
  Texture page(size.x, size.y);
  page.Fill(colour);
  std::vector<uint8_t> png = EncodePng(page);
  const std::string dir = folders.temporaryCache + "/My Works/";
  files::CreateFolders(dir);
  const std::string c = std::to_string(category), p = std::to_string(picture);
  files::WriteBytes(dir + c + "_image_" + p + ".png", png.data(), png.size());
  const std::vector<uint8_t>& thumb = display ? *display : png;
  if (!thumb.empty()) files::WriteBytes(dir + c + "_display_" + p + ".png", thumb.data(), thumb.size());
}

}  // namespace cb::test
