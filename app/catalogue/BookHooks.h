// What the home scene's coordinator offers the tiles and toggles of its books, which sit a floor
// below it: it sets these when it starts and clears them when it goes.
#pragma once

#include <functional>

struct BookHooks {
  std::function<void()> Play;                     // open the canvas on the picture in Globale
  std::function<void()> Glow;                     // open the glow scene on Globale's glow picture
  std::function<void(int, bool)> LoadCategory;    // make a category's page current
  std::function<int()> SelectedCategoryID;        // the category whose page is current
  std::function<void(int)> SetSelectedCategoryID;
  bool newVersion = false;                        // promotion tiles skip the cache
};

namespace book {
// Null when no home scene is running.
BookHooks* Get();
void Set(BookHooks* hooks);
}  // namespace book
