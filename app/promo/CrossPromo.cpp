#include "app/promo/CrossPromo.h"

#include <charconv>

#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace {

// A decimal number with a point, whatever the machine's locale; surrounding blanks allowed.
bool ParseVersion(const std::string& text, float& out) {
  size_t from = text.find_first_not_of(" \t\r\n");
  size_t to = text.find_last_not_of(" \t\r\n");
  if (from == std::string::npos) return false;
  const char* first = text.data() + from;
  const char* last = text.data() + to + 1;
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

}  // namespace

std::string CrossPromo::PromoFileUrl(const std::string& base, const std::string& file) {
  return PromoServerUrl(base, file);
}

std::string CrossPromo::CachedListPath() const { return owner_.engine().folders.temporaryCache + "/CrossPromo"; }

std::string CrossPromo::GetAdInfo() const {
  std::string path = CachedListPath();
  if (cb::files::Exists(path))
    if (auto text = cb::files::ReadText(path)) return *text;
  return builtInList_;
}

cb::Routine CrossPromo::CheckCrossPromoVersion() {
  cb::Engine& e = owner_.engine();
  const std::string base = GetContent(e).PromoBase();
  auto request = e.requests.Get(PromoFileUrl(base, "version.txt"), RequestTimeout);
  co_await request;
  if (request->result() != cb::WebResult::Success) {
    e.log.Info(request->error());
    Globale::adInfo = builtInList_;
    co_return;
  }
  float version = 0;
  if (!ParseVersion(request->text(), version)) {
    Globale::adInfo = builtInList_;
    co_return;
  }
  if (e.prefs.HasKey(keys::VersionCrossPromo) && e.prefs.GetFloat(keys::VersionCrossPromo) == version) {
    Globale::adInfo = GetAdInfo();
    co_return;
  }
  e.prefs.SetFloat(keys::VersionCrossPromo, version);
  co_await owner_.StartRoutine(GetCrossPromoData());
}

cb::Routine CrossPromo::GetCrossPromoData() {
  cb::Engine& e = owner_.engine();
  e.log.Info("Download Cross Promo Data");
  auto request = e.requests.Get(PromoFileUrl(GetContent(e).PromoBase(), "Ad Info.txt"), RequestTimeout);
  co_await request;
  if (request->result() != cb::WebResult::Success) {
    Globale::adInfo = GetAdInfo();
    // Forget the version so that the next start tries the download again.
    e.prefs.DeleteKey(keys::VersionCrossPromo);
    co_return;
  }
  std::string list = request->text();
  Globale::adInfo = list;
  // A new list means new promotion pictures: every cached download is fetched again.
  std::string cacheFolder = e.folders.temporaryCache + "/Cache/";
  if (cb::files::Exists(cacheFolder)) cb::files::DeleteRecursive(cacheFolder);
  cb::files::CreateFolders(e.folders.temporaryCache);
  if (!cb::files::WriteFileAtomic(CachedListPath(), list)) e.log.Info("Could not write " + CachedListPath());
}
