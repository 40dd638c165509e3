/*
 * Turns the promotion list's text into checked entries and hands them to the home scene through
 * callbacks, so nothing here touches scene objects. Reading cuts the text at ';', trims the pieces
 * and keeps those whose two fields pass the character and length checks. Distribution then walks
 * the entries in list order, leaving out the app's own package.
 */
#include "app/promo/PromoList.h"

#include <algorithm>

namespace {

bool IsDecimalId(std::string_view id) {
  return !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPackageId(std::string_view id) {
  return !id.empty() && id.size() <= 200 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}

std::string_view Trimmed(std::string_view s) {
  const size_t from = s.find_first_not_of(" \t\r\n");
  if (from == std::string_view::npos) return {};
  // A non-blank character exists here, so the second search succeeds too: " 12|a " gives start 1,
  // last 4, length 4.
  return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

}  // namespace

std::vector<PromoEntry> ReadPromoEntries(std::string_view list, size_t* skipped) {
  std::vector<PromoEntry> entries;
  size_t refused = 0;
  size_t from = 0;
  // The cap counts accepted entries; pieces after it are neither read nor counted as skipped. A
  // last piece without ';' ends at the text's end, which moves the start past the size and stops
  // the loop.
  while (from <= list.size() && entries.size() < MaxPromoEntries) {
    size_t end = list.find(';', from);
    if (end == std::string_view::npos) end = list.size();
    std::string_view piece = Trimmed(list.substr(from, end - from));
    from = end + 1;
    if (piece.empty()) continue;
    size_t bar = piece.find('|');
    std::string_view id = piece.substr(0, bar);
    std::string_view package = bar == std::string_view::npos ? std::string_view() : piece.substr(bar + 1);
    // Only the first two fields count.
    package = package.substr(0, package.find('|'));
    // Blanks next to '|' are not trimmed, so "12 | a" is refused.
    if (IsDecimalId(id) && IsPackageId(package))
      entries.push_back({std::string(id), std::string(package)});
    else
      ++refused;
  }
  if (skipped) *skipped = refused;
  return entries;
}

void PlacePromotionTiles(const std::vector<PromoEntry>& entries, std::string_view ownPackage, int margin,
                         const std::function<int()>& tileCount,
                         const std::function<void(const PromoEntry&, int position)>& add) {
  int position = 5;
  for (const PromoEntry& entry : entries) {
    // The app never promotes itself, and such an entry takes no place among the pictures.
    if (entry.packageId == ownPackage) continue;
    // The count is asked again because added tiles raise it. With 20 tiles and margin 6: 5 < 14
    // adds, 11 < 15 adds, 17 < 16 does not.
    if (position < tileCount() - margin) add(entry, position);
    position += 6;
  }
}

void DistributeMoreGames(const std::vector<PromoEntry>& entries, std::string_view ownPackage, bool noPromotionTiles,
                         const MoreGamesTargets& targets) {
  if (targets.addMoreGame)
    for (const PromoEntry& entry : entries)
      if (entry.packageId != ownPackage) targets.addMoreGame(entry);
  if (!noPromotionTiles && targets.glowTileCount && targets.addGlowPromotion)
    PlacePromotionTiles(entries, ownPackage, 6, targets.glowTileCount, targets.addGlowPromotion);
}
