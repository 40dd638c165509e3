// Folder app/catalogue, above coins: the catalogue and the book's tiles, pages and loading.
// Includes coins, shell and engine/ only.
//
// The catalogue: categories of colouring pictures, glow pictures, stickers, patterns and the
// promotion button's pictures. Built once from content/ImageManager.json, lives for the whole run
// on a persistent object, and is never changed. Every id is a list index.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

// A picture of the packaged content, read the first time something shows it.
struct TextureAsset {
  std::string path;  // relative to the content folder; empty: no picture
  std::string name() const;
  cb::TexturePtr Load(const cb::Engine& engine) const;
  // For a picture that is shown before its pixels are read (a swatch, a stamp): its pixels may
  // follow a frame later, decoded on another thread (AppContent::LoadArt).
  cb::TexturePtr LoadShown(cb::Engine& engine) const;
  explicit operator bool() const { return !path.empty(); }
};

struct ImageManagerData {
  struct imageInfo {
    TextureAsset DisplayImage;
    bool Ads = false;
    std::string URL;
    bool Locked = false;
    bool LockedByCoins = false;
    int Coins = 0;
  };
  struct Category {
    std::vector<TextureAsset> TemporaryImage;
    int CategoryID = 0;
    std::vector<imageInfo> imageInfos;
    std::string CategoryName = "Null";
  };
  struct GlowImages {
    TextureAsset GlowImage;
  };
  struct Stickers {
    TextureAsset Sticker;
    bool Locked = false;
    bool LockedByCoins = false;
    int Coins = 0;
  };
  struct Patterns {
    TextureAsset Pattern;
    bool Locked = false;
    bool LockedByCoins = false;
    int Coins = 0;
  };
  struct MoreGame {
    TextureAsset Icon;
    std::string GameName = "<Put Your Game Name Here!>";
    std::string GameURL;
  };

  std::vector<Category> Categories;
  std::vector<GlowImages> _GlowImages;
  std::vector<MoreGame> moreGame;
  std::vector<Stickers> stickers;
  std::vector<Patterns> patterns;
  std::vector<TextureAsset> ListOfSprites;

  // Reads the template's JSON; false with a message saying where it is wrong. A missing field
  // that has a default takes it, and a file name that would lead out of the content folder is
  // left empty; `notes` (when given) gets a line for each.
  static bool Parse(const std::string& json, ImageManagerData& out, std::string& error,
                    std::vector<std::string>* notes = nullptr);
};

class ImageManager final : public cb::Component, public ImageManagerData {
 public:
  static inline cb::Ref<ImageManager> instance;

  explicit ImageManager(ImageManagerData data) : ImageManagerData(std::move(data)) {}
  void Awake() override;

  // The object template "ImageManager": one object carrying the catalogue.
  static cb::ObjectTemplate MakeTemplate(ImageManagerData data);
};
