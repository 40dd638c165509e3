// Builds a colour-by-numbers picture's objects from its description: one container per shape
// (the number label, then the shape's picture in its final colour with its outline collider),
// and the picture's outline drawn over them. The picture root starts hidden.
#pragma once

#include <functional>
#include <string>

#include "app/minigames/CBManager.h"
#include "app/minigames/NumbersData.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

// Page pixels per local unit: a picture 1080 pixels wide fills the 10 units of the view.
constexpr float kNumberPixelsPerUnit = 108;

// The shape's picture: its polygon filled with `color` on a transparent texture of its bounds,
// clear where the `covers` (the shapes drawn over it) lie.
cb::TexturePtr RasterShape(const std::vector<cb::Vector2>& points, cb::Color color, cb::Vector2& origin,
                           const std::vector<const std::vector<cb::Vector2>*>& covers = {});

// A sprite's texture made while its picture is shown and let go when the picture is put away
// (a shape rastered from its points, the outline's art): the scene holds the chosen picture's
// pixels only, not those of every picture of its list.
class ShownSprite final : public cb::Component {
 public:
  std::function<cb::TexturePtr()> make;
  void OnEnable() override;
  void OnDisable() override;
};

ImageInfo BuildNumberPicture(cb::Engine& engine, cb::GameObject* gamePlayParent, int index,
                             const NumberPicture& picture, const cb::FontPtr& font,
                             const std::function<cb::TexturePtr(const std::string&)>& loadArt);
