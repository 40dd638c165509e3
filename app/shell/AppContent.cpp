/*
 * Reads the app's settings from JSON, turns content-relative paths into absolute ones, and hands
 * out pictures. Both picture loaders share one table of weak references keyed by relative path, so
 * a picture that is still in use is returned again and a released one is loaded afresh. The
 * promotion base address is settled once, in the constructor, and PromoServerUrl builds full
 * addresses on such a base.
 */
#include "app/shell/AppContent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/LatePictures.h"
#include "engine/render/Png.h"

bool AppSettings::Load(const std::string& path, AppSettings& s, std::string& error) {
  auto text = cb::files::ReadText(path);
  if (!text) {
    error = "cannot read " + path;
    return false;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // one check below covers both bad syntax and a wrong top level.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    error = path + " is not a JSON object";
    return false;
  }
  // A missing key or a value that is not a string keeps the field's default, so a partial file is
  // valid. An empty string does replace the default.
  auto take = [&](const char* key, std::string& field) {
    if (j.contains(key) && j[key].is_string()) field = j[key].get<std::string>();
  };
  take("ProductName", s.ProductName);
  take("PackageIdentifier", s.PackageIdentifier);
  take("PromoBase", s.PromoBase);
  take("CrossPromoList", s.CrossPromoList);
  take("PrivacyPolicyURL", s.PrivacyPolicyURL);
  take("ContactMail", s.ContactMail);
  return true;
}

AppContent::AppContent(std::string root, AppSettings settings, std::string promoBaseOverride)
    : root_(std::move(root)), settings_(std::move(settings)) {
  // The last choice calls Path(), which needs root_, already set by the initializer list.
  promoBase_ = !promoBaseOverride.empty() ? promoBaseOverride
               : !settings_.PromoBase.empty() ? settings_.PromoBase
                                              : cb::files::FileUrl(Path("promo-server"));
  if (promoBase_.empty() || promoBase_.back() != '/') promoBase_ += '/';
}

std::string AppContent::Path(const std::string& relative) const { return cb::files::Join(root_, relative); }

std::string AppContent::Url(const std::string& relative) const { return cb::files::FileUrl(Path(relative)); }

cb::TexturePtr AppContent::LoadTexture(const std::string& relative, cb::Log* log) {
  auto it = textures_.find(relative);
  // An entry can outlive its picture: lock() then gives null, and the code goes on to load the
  // file and overwrite the entry.
  if (it != textures_.end())
    if (cb::TexturePtr held = it->second.lock()) return held;
  auto result = cb::LoadPng(Path(relative));
  if (!result) {
    if (log) log->Info("Cannot load " + relative + ": " + result.error);
    return nullptr;
  }
  result.texture->name = cb::files::FileNameWithoutExtension(relative);
  // Reached only on success, so a failed picture is tried again at the next call.
  textures_[relative] = result.texture;
  return result.texture;
}

cb::TexturePtr AppContent::LoadArt(const std::string& relative, cb::Engine& engine) {
  cb::LatePictures* late = engine.GetService<cb::LatePictures>();
  if (!late) return LoadTexture(relative, &engine.log);
  auto it = textures_.find(relative);
  if (it != textures_.end())
    if (cb::TexturePtr held = it->second.lock()) return held;
  // Reports failures that come after Load has returned. It is set only when no handler is there
  // yet, and captures the engine's log, not this object.
  if (!late->failed) {
    cb::Log* log = &engine.log;
    late->failed = [log](const std::string& path, const std::string& error) { log->Info("Cannot load " + path + ": " + error); };
  }
  std::string error;
  cb::TexturePtr texture = late->Load(Path(relative), error);
  if (!texture) {
    engine.log.Info("Cannot load " + relative + ": " + error);
    return nullptr;
  }
  texture->name = cb::files::FileNameWithoutExtension(relative);
  textures_[relative] = texture;
  return texture;
}

AppContent& GetContent(const cb::Engine& engine) { return engine.Get<AppContent>(); }

std::string PromoServerUrl(const std::string& base, const std::string& file) {
  std::string url = base;
  if (!url.empty() && url.back() != '/') url += '/';
  // Spaces become %20 and other characters are copied unchanged: base "x" with file "a b.png"
  // gives "x/Content/Cross%20Promo/a%20b.png".
  for (char c : "Content/Cross Promo/" + file) {
    if (c == ' ')
      url += "%20";
    else
      url += c;
  }
  return url;
}
