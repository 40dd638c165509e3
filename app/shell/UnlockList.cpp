/*
 * Builds item tokens and handles the single string that stores them. Append writes the form that
 * Split takes apart, and Contains searches the pieces.
 */
#include "app/shell/UnlockList.h"

#include <algorithm>

#include "app/shell/GameKeys.h"
#include "engine/core/PreferenceStore.h"

namespace UnlockList {

std::string ColorToken(int id) { return "Color_" + std::to_string(id); }
std::string PatternToken(int id) { return "Pattern_" + std::to_string(id); }
std::string StickerToken(int id) { return "Sticker_" + std::to_string(id); }
std::string ImageToken(int category, int picture) {
  return std::to_string(category) + "_image_" + std::to_string(picture);
}

void Append(cb::PreferenceStore& prefs, const std::string& token) {
  std::string value = prefs.GetString(keys::UnlockedList);
  // The bar goes after each token, so "Color_3|" plus "Pattern_0" becomes "Color_3|Pattern_0|".
  prefs.SetString(keys::UnlockedList, value + token + "|");
}

std::vector<std::string> Split(const std::string& value) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t bar = value.find('|', start);
    if (bar == std::string::npos) {
      // The rest after the last bar is kept even when empty: "Color_3|" gives "Color_3" and "".
      pieces.push_back(value.substr(start));
      return pieces;
    }
    pieces.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
}

bool Contains(const std::vector<std::string>& list, const std::string& token) {
  // Compares whole pieces, so "Color_1" is not found in "Color_12".
  return std::find(list.begin(), list.end(), token) != list.end();
}

}  // namespace UnlockList
