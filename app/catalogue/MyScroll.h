// Keeps the pictures of the tiles near the visible part of a long page on and switches those of
// far tiles off (the tiles keep their places). Watches a vertical scroll view whose content's
// children are the tiles, top to bottom. When the scroll view is given another page, the window
// is found again on that page.
#pragma once

#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
class ScrollRect;
}  // namespace cb

class MyScroll final : public cb::Component {
 public:
  int topItemIndex = 0;
  int bottomItemIndex = 0;
  cb::ScrollRect* scroll = nullptr;

  // Tiles this far beyond the viewport keep their pictures.
  static constexpr float Margin = 1000;

  void Start() override;
  void Reset();
  void OnListScrolled(cb::Vector2 position);

 private:
  void UpdateList(bool reset);
  int FillList(int startIndex, int indexInc);
  void RecycleList();
  bool IsVisible(int index, cb::RectTransform* tile) const;
  void AddListItem(int index, cb::RectTransform* tile, bool addingOnTop);
  void RemoveListItem(cb::RectTransform* tile);
  // Scans the page for its first tile near the view and grows the window from there.
  void FindWindow();
  cb::RectTransform* Content() const;
  cb::RectTransform* Tile(int index) const;
  int Count() const;

  // The content the window's indexes belong to; another page's indexes mean nothing here.
  const cb::RectTransform* windowContent_ = nullptr;
};
