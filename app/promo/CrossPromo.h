// The promotion list's refresh at start-up: the server's version against the stored one, the
// list downloaded when it changed, kept in the cache file "/CrossPromo" for later starts. Every
// failure ends with a usable list in Globale::adInfo.
#pragma once

#include <string>

#include "engine/core/Object.h"

class CrossPromo {
 public:
  // The routines run as `owner`'s, so they end with it; `builtInList` is the list to fall back on.
  CrossPromo(cb::Component& owner, const std::string& builtInList) : owner_(owner), builtInList_(builtInList) {}

  cb::Routine CheckCrossPromoVersion();
  // Downloads the list of the server's `version`; the version is stored once the list is.
  cb::Routine GetCrossPromoData(float version);
  // The cached list when its file exists, else the built-in one.
  std::string GetAdInfo() const;

  static constexpr float RequestTimeout = 3.0f;

 private:
  std::string CachedListPath() const;
  cb::Component& owner_;
  const std::string& builtInList_;
};
