// Sprite renderers: a texture drawn as a quad at its object's transform, tinted, through the
// default sprite material or a material of its own, on the object's layer by sorting order.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace cb {

class SpriteRenderer final : public RendererComponent {
 public:
  TexturePtr sprite;               // null draws nothing
  Color color{1, 1, 1, 1};         // tint
  MaterialPtr material;            // null: the default sprite material
  float pixelsPerUnit = 100;       // texture pixels per world unit
  Vector2 pivot{0.5f, 0.5f};       // the point of the sprite at the transform's position
  bool flipX = false, flipY = false;

  // The sprite's size in world units before the transform's scale.
  Vector2 size() const;
  void Draw(Camera& camera, RenderTexture& target) override;
  // It draws through the renderer's quads alone, which describe themselves to the screen walk.
  bool Describe(Camera& camera, RenderTexture& target) override {
    Draw(camera, target);
    return true;
  }
};

}  // namespace cb
