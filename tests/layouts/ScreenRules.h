// The rules every screen of the app keeps, judged from what `tree` writes: the objects of one
// tree, the controls among them, and what breaks the rules. A control is an object shown on the
// screen that a finger can press (a button, a toggle, a swatch, a drawing area: `taps` in the
// tree), seen through the masks above it (`clips`); one a mask hides entirely (a tile scrolled
// out of its list) is not on the screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace cb::test {

struct TreeObject {
  std::string path;
  Rect rect;
  bool visible = false, taps = false, clips = false;
};

// The object lines of the trace from `from` on that carry the frame of the first of them: one tree.
inline std::vector<TreeObject> FirstTree(const std::vector<nlohmann::json>& lines, size_t from = 0) {
  std::vector<TreeObject> tree;
  int64_t frame = -1;
  for (size_t i = from; i < lines.size(); ++i) {
    const nlohmann::json& l = lines[i];
    if (l.value("event", "") != "object") continue;
    if (frame < 0) frame = l["frame"].get<int64_t>();
    if (l["frame"].get<int64_t>() != frame) break;
    tree.push_back({l["path"], {l["x"], l["y"], l["w"], l["h"]}, l["visible"], l.value("taps", false),
                    l.value("clips", false)});
  }
  return tree;
}

inline bool IsWithin(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

inline Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline const TreeObject* FindIn(const std::vector<TreeObject>& tree, const std::string& path) {
  for (const TreeObject& o : tree)
    if (o.path == path) return &o;
  return nullptr;
}

// The first object whose path ends with `name` (a name or the end of a path).
inline const TreeObject* FindNamed(const std::vector<TreeObject>& tree, const std::string& name) {
  for (const TreeObject& o : tree)
    if (o.path == name || (o.path.size() > name.size() && o.path.compare(o.path.size() - name.size(), name.size(), name) == 0 &&
                           o.path[o.path.size() - name.size() - 1] == '/'))
      return &o;
  return nullptr;
}

struct Control {
  std::string path;
  Rect rect;  // the part of it the masks above it show
};

// The controls of a tree under the paths of `scope` (the foreground: an open panel covers what
// lies under it; empty, the whole tree).
inline std::vector<Control> ControlsOf(const std::vector<TreeObject>& tree, const std::vector<std::string>& scope = {}) {
  std::vector<const TreeObject*> masks;
  for (const TreeObject& o : tree)
    if (o.clips) masks.push_back(&o);
  std::vector<Control> out;
  for (const TreeObject& o : tree) {
    if (!o.visible || !o.taps) continue;
    if (!scope.empty() &&
        std::none_of(scope.begin(), scope.end(), [&](const std::string& s) { return o.path.compare(0, s.size(), s) == 0; }))
      continue;
    Rect seen = o.rect;
    for (const TreeObject* mask : masks)
      if (IsWithin(o.path, mask->path)) seen = Intersection(seen, mask->rect);
    if (seen.width < 1 || seen.height < 1) continue;
    out.push_back({o.path, seen});
  }
  return out;
}

// Controls reaching out of the safe area by more than `slack` pixels.
inline std::vector<std::string> OutsideOf(const std::vector<Control>& controls, const Rect& safe, float slack = 1) {
  std::vector<std::string> out;
  for (const Control& c : controls)
    if (c.rect.x < safe.x - slack || c.rect.y < safe.y - slack || c.rect.xMax() > safe.xMax() + slack ||
        c.rect.yMax() > safe.yMax() + slack)
      out.push_back(c.path);
  return out;
}

// The shapes of a colour-by-numbers picture interlock and a press picks the one whose outline is
// under the finger, so their boxes may overlap.
inline bool PressedByOutline(const std::string& path) { return path.find("GamePlayParent/") == 0; }

// Pairs of controls whose rectangles share more than `slack` pixels each way. A control may lie on
// its own ancestor (a size on the size button, a tile in its list).
inline std::vector<std::string> Overlaps(const std::vector<Control>& controls, float slack = 2) {
  std::vector<std::string> out;
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Control &a = controls[i], &b = controls[j];
      if (IsWithin(a.path, b.path) || IsWithin(b.path, a.path)) continue;
      if (PressedByOutline(a.path) && PressedByOutline(b.path)) continue;
      const Rect both = Intersection(a.rect, b.rect);
      if (both.width > slack && both.height > slack) out.push_back(a.path + " overlaps " + b.path);
    }
  return out;
}

}  // namespace cb::test
