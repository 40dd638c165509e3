// The description of a frame's screen without drawing it: the renderer walks the screen's draws
// with drawing turned off, and each draw adds what it would draw (positions, texture
// coordinates, tints, textures and their contents, materials and their parameters, text) to a
// hash and marks the screen rectangle it can change. Comparing a walk with the last frame's
// gives the rectangles that changed:
// - those of draws that appeared, went or are not what they were, then and now (the two walks
//   are lined up draw by draw, so a draw that comes or goes disturbs only its own place);
// - for a quad whose only change is in what its textures hold (the paint under the brush), the
//   parts of its textures that changed, carried onto the screen;
// - for a scroll group (the content of a scroll view, drawn on whole pixels from its own origin)
//   that only moved, over a plain opaque backing: its pixels are moved on the screen, and only
//   what came into view and what lies over it is drawn again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DamageList.h"
#include "engine/render/Texture.h"

namespace cb {

class ScreenProbe {
 public:
  // How a quad's texture space lies on the screen: its left and right x, bottom and top y,
  // and the texture coordinates there.
  struct Placement {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  };
  // Pixels of the screen to move before the damaged parts are drawn: those of `clip` that stay
  // inside it, by (dx, dy).
  struct Shift {
    RectInt clip;
    int dx = 0, dy = 0;
  };

  // A new walk (the last one is kept for the comparison).
  void Begin(int screenWidth, int screenHeight);
  void Hash(const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    uint64_t h = hash_;
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    hash_ = h;
  }
  template <class T>
  void HashValue(const T& value) {
    Hash(&value, sizeof value);
  }
  // The running hash, and starting it afresh.
  uint64_t Take() {
    const uint64_t h = hash_;
    hash_ = kBasis;
    return h;
  }
  void Set(uint64_t h) { hash_ = h; }
  // What was hashed so far, not marked as a draw of its own, counts for the whole screen (its
  // size, the cameras and their clears).
  void EndScreenLevel() { now().level = Take(); }
  // The draws until EndGroup belong to the scroll group `id`, seen through `clip`, whose whole-
  // pixel origin is (x, y); their hashes hold positions counted from that origin.
  void BeginGroup(const void* id, RectInt clip, int x, int y);
  void EndGroup() { group_ = -1; }
  // The next Mark is an upright quad whose textures' contents are not in `shapeHash`: when only
  // they change, only the parts of them that changed count.
  void BeginShape(uint64_t shapeHash, const Placement& placement);
  void AddShapeTexture(const TexturePtr& texture);
  // The next Mark is an opaque plain colour: moving what lies over it changes nothing of it.
  void MarkSolid() { solid_ = true; }
  // Ends one draw, which can change at most `area` of the screen. A draw that can change
  // nothing leaves no record.
  void Mark(const Rect& area);
  void Unknown() { unknown_ = true; }
  // Until EndSeal, draws are not records of their own but fold into one hash: the description
  // of what is drawn into a picture of its own, in that picture's pixels (positions as they
  // are, whatever target they go to). The walk around it is left as it was, and its running
  // hash too. EndSeal gives the hash; false when something sealed could not be described.
  void BeginSeal();
  bool EndSeal(uint64_t& hash);
  bool sealing() const { return sealing_; }
  bool unknown() const { return unknown_; }
  // Ends the walk: false when it met something it cannot describe.
  bool End();

  // The rectangles that changed since the last walk, into `damage`, and pixels to move first
  // (none: shift.dx = shift.dy = 0); false when the two walks cannot be compared (the screen
  // changed in a way they do not describe, or there was none).
  bool Compare(DamageList& damage, Shift& shift) const;
  // Lets go of the walks (and the textures they hold).
  void Forget();

 private:
  static constexpr uint64_t kBasis = 0xcbf29ce484222325ull;
  struct Record {
    uint64_t hash = 0;
    RectInt rect;
    int group = -1;
    bool solid = false;
    bool hasShape = false;
    uint64_t shapeHash = 0;
    Placement placement;
    uint32_t texturesBegin = 0, texturesCount = 0;
  };
  struct Group {
    const void* id = nullptr;
    RectInt clip;
    int x = 0, y = 0;
    size_t first = 0, end = 0;  // its records
  };
  struct Walk {
    bool valid = false;
    uint64_t level = 0;
    std::vector<Record> records;
    std::vector<Group> groups;
    std::vector<std::pair<TexturePtr, uint64_t>> textures;  // the shapes' textures and versions
  };
  Walk& now() { return walks_[current_]; }
  const Walk& now() const { return walks_[current_]; }
  const Walk& last() const { return walks_[current_ ^ 1]; }
  // Adds the screen parts of `now`'s textures that changed since `then`; false when that
  // cannot be told (the quad moved, or a texture forgot its changes).
  bool ChangedTextureParts(const Record& now, const Record& then, DamageList& damage) const;
  // The group of this walk that may move its pixels (index into now().groups, or -1), and by how
  // much, with its index in the last walk.
  int MovingGroup(int& dx, int& dy, int& lastIndex) const;

  Walk walks_[2];
  int current_ = 0;
  uint64_t hash_ = kBasis;
  bool unknown_ = false;
  bool sealing_ = false, outerUnknown_ = false;
  uint64_t sealHash_ = kBasis, outerHash_ = kBasis;
  bool pendingShape_ = false;
  bool solid_ = false;
  int group_ = -1;
  Record pending_;
  int width_ = 0, height_ = 0;
};

}  // namespace cb
