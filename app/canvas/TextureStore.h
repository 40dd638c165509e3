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
  // still written one after the other, the full-size one first. False when either failed.
  static bool WriteArtwork(cb::Engine& engine, const std::string& imageTag, const std::string& displayTag,
                           const cb::Texture* tex);
};
