/*
 * Turns a package id into a market link; rating opens that link first, then stores 0 under RateUs
 * and passes the package id to analytics.
 */
#include "app/shell/StoreLink.h"

#include "app/shell/GameKeys.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

std::string StoreLink(const std::string& packageId) { return "market://details?id=" + packageId; }

void RateThisApp(cb::Engine& engine) {
  cb::Platform& platform = cb::GetPlatform(engine);
  const std::string& own = platform.packageIdentifier();
  platform.links().Open(StoreLink(own));
  engine.prefs.SetInt(keys::RateUs, 0);
  platform.analytics().Log("Rate_Us_Clicks", "Rate_Us", own);
}
