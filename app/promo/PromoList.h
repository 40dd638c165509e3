// The promotion list as the home scene uses it: entries "id|package id" separated by ';', read in
// list order, and handed out to the more-games tiles, the cycling icon and the promotion tiles
// among the glow book's pictures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PromoEntry {
  std::string id;         // decimal digits; the picture is id + ".png"
  std::string packageId;  // the store page is "market://details?id=" + packageId
  std::string FileName() const { return id + ".png"; }
};

// No list names more apps than this; a longer one is cut, so a hostile list cannot flood the home scene.
inline constexpr size_t MaxPromoEntries = 50;

// Pieces between ';' are read one by one, blanks and line breaks around them dropped (a list
// written with CRLF reads as one without). Empty pieces are ignored; a piece without '|', whose
// id is not a short decimal number or whose package id has anything but letters, digits, '.'
// and '_' is skipped on its own (the id names a file in the download cache and the package id
// goes into a link), and counted in `skipped` when given. Fields after the second are ignored.
std::vector<PromoEntry> ReadPromoEntries(std::string_view list, size_t* skipped = nullptr);

// Promotion tiles among a page's pictures: one after every five (sibling positions 5, 11, 17, …)
// while the page holds more than `margin` tiles past that place; `tileCount` counts the page's
// tiles now, promotion tiles inserted before included. The app's own entry takes no place. The
// colouring book keeps a margin of 7 tiles, the glow book one of 6.
void PlacePromotionTiles(const std::vector<PromoEntry>& entries, std::string_view ownPackage, int margin,
                         const std::function<int()>& tileCount,
                         const std::function<void(const PromoEntry&, int position)>& add);

struct MoreGamesTargets {
  // A more-games tile for the entry, and its picture for the cycling icon.
  std::function<void(const PromoEntry&)> addMoreGame;
  // Tiles on the glow book's page now, promotion tiles inserted before included.
  std::function<int()> glowTileCount;
  // A promotion tile for the entry at that sibling position of the glow book's page.
  std::function<void(const PromoEntry&, int position)> addGlowPromotion;
};

// Every entry but the app's own gets a more-games tile; unless promotion tiles are switched off,
// the glow book gets its promotion tiles (margin 6).
void DistributeMoreGames(const std::vector<PromoEntry>& entries, std::string_view ownPackage, bool noPromotionTiles,
                         const MoreGamesTargets& targets);
