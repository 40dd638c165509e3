// The artwork files: the finished picture and its half-size thumbnail, as PNG, in the temporary
// cache folder's "My Works" folder. Files are replaced atomically, so a picture is never half
// written. The picture names the line drawing it was coloured on, so that a page redrawn since
// opens clean instead of under the old colours (which are kept aside, never thrown away).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Digest.h"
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
  // `outline`, when given, is the digest of the line drawing the picture was coloured on
  // (OutlineDigest); the full-size file carries it in a text chunk under OutlineKey.
  static bool WriteArtwork(cb::Engine& engine, const std::string& imageTag, const std::string& displayTag,
                           const cb::Texture* tex, const std::string& outline = {});
  // The same into `folder` (filePath, made ready by FolderReady), touching nothing of the engine,
  // for a store made on another thread: what the store has to say is added to `notes` for the log.
  static bool WriteArtwork(const std::string& folder, const std::string& imageTag, const std::string& displayTag,
                           const cb::Texture* tex, const std::string& outline, std::vector<std::string>& notes);
  // Makes filePath a real folder (never a link followed out of the cache), on the thread that
  // logs: false, and said, when it cannot be had. The writes above that take the engine do it.
  static bool FolderReady(cb::Engine& engine);
  static constexpr const char* OutlineKey = "Outline";
  // The drawing's size and the SHA-256 of its pixels ("1080x1500 9F…"): any redraw of a page
  // changes it, a new encoding of the same pixels does not. "" when the program has no digest.
  static std::string OutlineDigest(const cb::Texture& outline);

  // Where pictures coloured on an earlier drawing of their page are kept, ending in '/'.
  static std::string AsideFolder(const cb::Engine& engine);
  // Keeps the stored picture `png` of (category, picture) in AsideFolder under its own name (or
  // that name with -2, -3, …), then removes its thumbnail and the picture from the artwork folder.
  // The path it is kept at, or "" when it could not be written there (then nothing is removed).
  static std::string SetAside(cb::Engine& engine, int category, int picture, const std::vector<uint8_t>& png);
  // At start: removes the temporary files of a store that was killed, and makes every thumbnail
  // that is older than its picture (or missing) again from the picture, so the book shows the
  // colours the picture has.
  static void TidyFolder(cb::Engine& engine);
};

// TextureStore::OutlineDigest taken a band of rows at a time, so that no one frame carries a whole
// page's digest (in the browser, JavaScript's SHA-256 takes about a tenth of a second over one).
class OutlineDigestInParts {
 public:
  explicit OutlineDigestInParts(cb::TexturePtr outline);
  // Digests up to `rows` more rows; true once every row is in.
  bool Step(int rows);
  // The digest, the rows left taken at once; "" when the program has no digest.
  std::string Finish();

 private:
  cb::TexturePtr outline_;
  std::unique_ptr<cb::Sha256Stream> digest_;
  int row_ = 0;
};
