// Tweens of user-interface properties, on top of the core tweens: anchored positions, colours
// and alpha of graphics, fill amounts and scroll positions. Each belongs to the component it
// moves, so it replaces a running tween of the same property and stops with the component.
#pragma once

#include "engine/core/Tween.h"

namespace cb {

class RectTransform;
class Graphic;
class Image;
class ScrollRect;

Tween& TweenAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween& TweenAnchorPosX(RectTransform& rect, float end, float duration);
Tween& TweenAnchorPosY(RectTransform& rect, float end, float duration);
Tween& TweenColor(Graphic& graphic, Color end, float duration);
Tween& TweenFade(Graphic& graphic, float alpha, float duration);
Tween& TweenFillAmount(Image& image, float end, float duration);
// Normalized positions: 1 = top (vertical), 1 = right (horizontal).
Tween& TweenVerticalNormalizedPosition(ScrollRect& scroll, float end, float duration);

}  // namespace cb
