#include "app/promo/CrossPromo.h"

#include <charconv>
#include <cmath>

#include "app/promo/PromoList.h"
#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/TracingUtilities.h"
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
  // "nan" and "inf" parse, but are no version: NaN equals nothing, so every start would download.
  return ec == std::errc() && end == last && std::isfinite(out);
}

}  // namespace

std::string CrossPromo::CachedListPath() const { return owner_.engine().folders.temporaryCache + "/CrossPromo"; }

std::string CrossPromo::GetAdInfo() const {
  std::string path = CachedListPath();
  // Read where it stands, but only a plain file of a list's size: never a FIFO or a device.
  if (cb::files::Exists(path))
    if (auto text = cb::files::ReadText(path, cb::request_limits::kList)) return *text;
  return builtInList_;
}

cb::Routine CrossPromo::CheckCrossPromoVersion() {
  cb::Engine& e = owner_.engine();
  const std::string base = GetContent(e).PromoBase();
  auto request =
      e.requests.Get(PromoServerUrl(base, "version.txt"), RequestTimeout, nullptr, cb::request_limits::kVersion);
  co_await request;
  if (request->result() != cb::WebResult::Success) {
    e.log.Info(request->error());
    Globale::adInfo = builtInList_;
    co_return;
  }
  float version = 0;
  if (!ParseVersion(request->text(), version)) {
    e.log.Info("Cross promotion version is not a number: " + request->text());
    Globale::adInfo = builtInList_;
    co_return;
  }
  if (e.prefs.HasKey(keys::VersionCrossPromo) && e.prefs.GetFloat(keys::VersionCrossPromo) == version) {
    Globale::adInfo = GetAdInfo();
    co_return;
  }
  co_await owner_.StartRoutine(GetCrossPromoData(version));
}

cb::Routine CrossPromo::GetCrossPromoData(float version) {
  cb::Engine& e = owner_.engine();
  e.log.Info("Download Cross Promo Data");
  auto request = e.requests.Get(PromoServerUrl(GetContent(e).PromoBase(), "Ad Info.txt"), RequestTimeout, nullptr,
                                cb::request_limits::kList);
  co_await request;
  const bool downloaded = request->result() == cb::WebResult::Success;
  const std::string list = downloaded ? request->text() : std::string();
  size_t skipped = 0;
  // An error page, a binary file or garbage in the list's place has no entry to take: a failed
  // download. A list with some entries the home scene cannot read is taken, those skipped.
  const bool usable = downloaded && !ReadPromoEntries(list, &skipped).empty();
  if (!usable) {
    e.log.Info(downloaded ? std::string("Cross promotion list refused: no entry in the list format")
                          : "Cross promotion list not downloaded: " + request->error());
    Globale::adInfo = GetAdInfo();
    // Forget the version so that the next start tries the download again.
    e.prefs.DeleteKey(keys::VersionCrossPromo);
    co_return;
  }
  if (skipped > 0)
    e.log.Info("Cross promotion list: skipped " + std::to_string(skipped) + " entries not in the list format");
  Globale::adInfo = list;
  // A new list means new promotion pictures: every cached download is fetched again.
  // The folder itself, not what a link of that name points to.
  cb::files::DeleteRecursive(TracingUtilities::filePath(e));
  e.folders.MakeReal(e.folders.temporaryCache, e.log);
  if (!cb::files::WriteFileAtomic(CachedListPath(), list)) {
    // The stored version still names the list that is cached, so the next start downloads again.
    e.log.Info("Could not write " + CachedListPath());
    co_return;
  }
  // Only now: a run that ends before the list is kept must not take the old list for the new version.
  e.prefs.SetFloat(keys::VersionCrossPromo, version);
}
