// Subtrees drawn from a picture of their own while a tween turns or scales them (a panel popping
// in, a book's tiles spinning in). The subtree is drawn upright at its own size into one
// picture, made again only when what it would draw there changes, and the picture is drawn as
// one turned and scaled quad: each layer is drawn once at its size, not turned and sampled
// every frame. A canvas keeps the pictures of its subtrees while they are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace cb {

class GameObject;

class Composites {
 public:
  // Draws `node` and what lies below it, node included, into a context.
  using Walk = void (*)(GameObject& node, const UiDrawContext& context);

  // Whether `node` may be drawn from a picture of its own now: a tween is turning or scaling
  // it, it is turned or scaled, and it has children. (Draw then takes a picture only where the
  // subtree's own pictures lie well over each other.)
  static bool Wants(const GameObject& node);
  // Draws (or, in the renderer's walk, describes) `node` from its picture into the context's
  // target, clipped to `clip`; `walk` draws the subtree into the picture. False when it cannot
  // be (then it is drawn as usual): its picture would be empty or huge or would not pay, or what
  // it draws cannot be described.
  bool Draw(GameObject& node, const UiDrawContext& context, const Rect* clip, Walk walk, int64_t frame);
  // Lets go of the pictures not drawn in `frame` or the one before.
  void Trim(int64_t frame);
  // How many pictures are kept, and how many times one was made.
  size_t kept() const { return entries_.size(); }
  uint64_t made() const { return made_; }

 private:
  struct Entry {
    const GameObject* node = nullptr;
    RenderTexturePtr picture;
    uint64_t signature = 0;
    bool made = false;
    int64_t frame = 0;
  };
  Entry& Find(const GameObject& node);
  std::vector<Entry> entries_;
  RenderTexture describedInto_{0, 0, "described"};
  uint64_t made_ = 0;
};

}  // namespace cb
