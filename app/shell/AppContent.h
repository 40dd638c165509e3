// The app's packaged content: where it lies, its settings (content/settings.json), and loading
// of its pictures by path relative to the content folder.
#pragma once

#include <map>
#include <string>

#include "app/shell/BuiltInPromoList.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

struct AppSettings {
  std::string ProductName = "Crayonbox";
  std::string PackageIdentifier = "com.crayonbox.colouring";
  std::string PromoBase;       // empty: the bundled copy of the promotion server
  std::string CrossPromoList = kBuiltInCrossPromoList;  // the built-in promotion list
  std::string PrivacyPolicyURL;
  std::string ContactMail;

  // False (with the reason) when the file is missing or not the expected JSON; the defaults stay.
  static bool Load(const std::string& path, AppSettings& settings, std::string& error);
};

class AppContent final : public cb::EngineService {
 public:
  AppContent(std::string root, AppSettings settings, std::string promoBaseOverride = {});

  const std::string& root() const { return root_; }
  const AppSettings& settings() const { return settings_; }
  // Absolute path and file:// address of a content file.
  std::string Path(const std::string& relative) const;
  std::string Url(const std::string& relative) const;
  // The promotion server's base address, ending in '/': --promo-base, else the setting, else the
  // bundled copy under content/promo-server/.
  const std::string& PromoBase() const { return promoBase_; }

  // A picture of the content, decoded once and shared while in use; null (and a log line) if
  // unreadable.
  cb::TexturePtr LoadTexture(const std::string& relative, cb::Log* log = nullptr);
  // The same for interface art a scene only shows: with the engine's late pictures, it comes at
  // once at its size and its pixels follow from another thread (see LatePictures.h), so
  // building a scene decodes nothing.
  cb::TexturePtr LoadArt(const std::string& relative, cb::Engine& engine);

 private:
  std::string root_;
  AppSettings settings_;
  std::string promoBase_;
  // Held weakly: a picture no scene shows any more (the start-up screen's) is let go.
  std::map<std::string, std::weak_ptr<cb::Texture>> textures_;
};

// The address of a file of the promotion server ("Content/Cross Promo/" + file under `base`).
std::string PromoServerUrl(const std::string& base, const std::string& file);

// The content service: engine.Get<AppContent>().
AppContent& GetContent(const cb::Engine& engine);
