/*
 * Maintains a window of child indexes, topItemIndex to bottomItemIndex, whose tiles have their
 * pictures on. A scroll event on the same content goes to UpdateList, where RecycleList trims the
 * ends that moved out of reach and FillList grows both ends again. A scroll on other content goes
 * to FindWindow instead. IsVisible makes the decision for all of them from the laid-out positions.
 */
#include "app/catalogue/MyScroll.h"

#include <algorithm>

#include "app/catalogue/SetImage.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void MyScroll::Start() {
  if (scroll) scroll->onValueChanged.AddListener([this](cb::Vector2 p) { OnListScrolled(p); });
  topItemIndex = 0;
  Reset();
}

cb::RectTransform* MyScroll::Content() const { return scroll ? scroll->content.get() : nullptr; }

int MyScroll::Count() const {
  cb::RectTransform* content = Content();
  return content ? static_cast<int>(content->gameObject().childCount()) : 0;
}

cb::RectTransform* MyScroll::Tile(int index) const {
  cb::RectTransform* content = Content();
  if (!content || index < 0 || index >= Count()) return nullptr;
  return cb::GetRect(content->gameObject().child(static_cast<size_t>(index)));
}

// The layout is rebuilt first because IsVisible reads the tiles' positions and sizes, which are
// not valid before it. The window then grows downwards from the current topItemIndex.
void MyScroll::Reset() {
  if (cb::RectTransform* content = Content()) cb::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  windowContent_ = Content();
  bottomItemIndex = FillList(topItemIndex, +1);
}

void MyScroll::OnListScrolled(cb::Vector2) {
  if (Content() != windowContent_) {
    FindWindow();
    return;
  }
  UpdateList(false);
}

void MyScroll::FindWindow() {
  windowContent_ = Content();
  // A page seen before keeps the pictures its own last scroll hid; tiles near the view get theirs
  // back as the new window grows over them.
  const int count = Count();
  for (int k = 0; k < count; ++k) {
    cb::RectTransform* tile = Tile(k);
    if (!tile || !IsVisible(k, tile)) continue;
    topItemIndex = FillList(k, -1);
    bottomItemIndex = FillList(k, +1);
    return;
  }
  topItemIndex = bottomItemIndex = 0;
}

void MyScroll::UpdateList(bool reset) {
  if (reset) {
    bottomItemIndex = FillList(topItemIndex, +1);
    return;
  }
  RecycleList();
  int oldBottom = bottomItemIndex;
  topItemIndex = FillList(topItemIndex, -1);
  bottomItemIndex = FillList(oldBottom, +1);
}

// Switches tiles on from startIndex in one direction and returns the last one near the view.
// Starting at 3 with +1, when 3 to 6 are near and 7 is not, it returns 6. If the start tile itself
// is out of reach, startIndex comes back unchanged.
int MyScroll::FillList(int startIndex, int indexInc) {
  int result = startIndex;
  if (startIndex < 0) return result;
  for (int index = startIndex; index >= 0; index += indexInc) {
    if (index >= Count()) break;
    cb::RectTransform* tile = Tile(index);
    if (!tile || !IsVisible(index, tile)) break;
    AddListItem(index, tile, indexInc < 0);
    result = index;
  }
  return result;
}

void MyScroll::RecycleList() {
  const int count = Count();
  if (count == 0) return;
  while (topItemIndex <= bottomItemIndex) {
    cb::RectTransform* tile = Tile(topItemIndex);
    if (tile && IsVisible(topItemIndex, tile)) break;
    if (tile) RemoveListItem(tile);
    ++topItemIndex;
  }
  while (bottomItemIndex >= topItemIndex) {
    cb::RectTransform* tile = Tile(bottomItemIndex);
    if (tile && IsVisible(bottomItemIndex, tile)) break;
    if (tile) RemoveListItem(tile);
    --bottomItemIndex;
  }
  // With window 4 to 6 wholly out of reach, the first loop leaves top 7 and bottom 6. The search
  // starts at 7, or at 6 when the page has just 7 tiles, and walks towards the view. UpdateList
  // then grows the window from the tile found.
  if (topItemIndex <= bottomItemIndex) return;

  // The view jumped past the whole window: find it again from where it was.
  int s = topItemIndex < count ? topItemIndex : bottomItemIndex;
  s = std::clamp(s, 0, count - 1);
  const float c = Content()->anchoredPosition().y;
  cb::RectTransform* at = Tile(s);
  const bool below = at && c > -at->anchoredPosition().y;
  for (int k = s; k >= 0 && k < count; k += below ? 1 : -1) {
    cb::RectTransform* tile = Tile(k);
    if (tile && IsVisible(k, tile)) {
      topItemIndex = bottomItemIndex = k;
      return;
    }
  }
}

// Positions are tile centres, with y falling down the page while the content's y rises as it
// scrolls. A tile 400 high at y -3000 spans 2800 to 3200. With a view of 800 and content y 2000,
// the reach is 1000 to 3800, so it is on; at content y 4300 the reach starts at 3300 and it is
// off.
bool MyScroll::IsVisible(int, cb::RectTransform* tile) const {
  cb::RectTransform* content = Content();
  if (!content || !scroll) return false;
  const float y = tile->anchoredPosition().y;
  const float h = tile->size().y;
  const float c = content->anchoredPosition().y;
  cb::RectTransform* view = scroll->viewRect();
  const float v = view ? view->size().y : 0;
  return -h / 2 - y < c + v + Margin && h / 2 - y > c - Margin;
}

void MyScroll::AddListItem(int, cb::RectTransform* tile, bool) {
  if (auto* picture = tile->gameObject().GetComponent<SetImage>()) picture->OnScroll(true);
}

void MyScroll::RemoveListItem(cb::RectTransform* tile) {
  if (auto* picture = tile->gameObject().GetComponent<SetImage>()) picture->OnScroll(false);
}
