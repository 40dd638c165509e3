// The artwork files: the finished picture and its half-size thumbnail, as PNG, in the temporary
// cache folder's "My Works" folder. Files are replaced atomically, so a picture is never half
// written.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

struct TextureStore {
  // The folder, ending in '/'.
  static std::string filePath(const cb::Engine& engine);
  static std::string ImagePath(const cb::Engine& engine, int category, int picture);
  static std::string DisplayPath(const cb::Engine& engine, int category, int picture);
  // filePath + tag + ".png"; false when nothing could be written (no texture, no folder, no disk).
  static bool WriteTextureToFile(cb::Engine& engine, const std::string& tag, const cb::Texture* tex);
  // The same, reduced to half its size by the box average first.
  static bool WriteCompressedTexture(cb::Engine& engine, const std::string& tag, const cb::Texture* tex);
  // Both files of one picture, as the two calls above in that order, with the full-size picture
  // encoded on a second thread while this one reduces and encodes the thumbnail. The files are
  // still written one after the other, the full-size one first, the thumbnail only when the
  // picture was written. False when the picture was not kept.
  static bool WriteArtwork(cb::Engine& engine, const std::string& imageTag, const std::string& displayTag,
                           const cb::Texture* tex);
  // At start: removes the temporary files of a store that was killed, and makes every thumbnail
  // that is older than its picture (or missing) again from the picture, so the book shows the
  // colours the picture has.
  static void TidyFolder(cb::Engine& engine);
};
