// A picture on the canvas: a texture (white when none) tinted by the colour, through an optional
// material, drawn whole, filled part of the way (horizontal or vertical), or sliced as a nine-patch
// (corners kept at their size, edges and middle stretched), and optionally kept at the texture's
// aspect inside its rectangle.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace cb {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  TexturePtr texture;
  MaterialPtr material;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;      // 0: fills from the left (bottom), 1: from the right (top)
  float fillAmount = 1;    // 0 to 1
  bool preserveAspect = false;
  // Sliced: the corners' size in texture pixels (left, bottom, right, top), drawn at that size
  // in canvas units times sliceScale.
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  float sliceScale = 1;
  // A frame: the texture is fully transparent farther than the slices from its edges. A simple
  // upright image is then drawn as the pieces round its edge only, cut on whole pixels so that
  // they sample exactly as the whole would: a change of its colour draws again only the frame,
  // not what it surrounds.
  bool emptyMiddle = false;

  void Draw(const UiDrawContext& context, const Rect* clip) override;

 private:
  void DrawSliced(const UiDrawContext& context, const Rect* clip, Rect r);
  // The pieces of `whole` round its empty middle; false when it cannot be cut so.
  bool DrawFrame(const UiDrawContext& context, const Rect* clip, const Quad& whole);
};

}  // namespace cb
