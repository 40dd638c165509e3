// UI tween properties through the generic Tweens::To.
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace cb {

// Each function passes Tweens::To the component that owns the tween, a property key, a getter, a
// setter, the end value and the duration, and returns the tween that call yields. The getter and
// setter capture the component by reference, so a tween must not run on after its component is
// gone. X, Y and the whole position have separate keys and so do colour and alpha, although their
// setters write overlapping values.
Tween& TweenAnchorPos(RectTransform& r, Vector2 end, float duration) {
  return r.engine().tweens.To<Vector2>(
      r, TweenProperty::AnchoredPosition, [&r] { return r.anchoredPosition(); },
      [&r](Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween& TweenAnchorPosX(RectTransform& r, float end, float duration) {
  return r.engine().tweens.To<float>(
      r, TweenProperty::AnchoredPositionX, [&r] { return r.anchoredPosition().x; },
      [&r](float v) { r.SetAnchoredPositionX(v); }, end, duration);
}

Tween& TweenAnchorPosY(RectTransform& r, float end, float duration) {
  return r.engine().tweens.To<float>(
      r, TweenProperty::AnchoredPositionY, [&r] { return r.anchoredPosition().y; },
      [&r](float v) { r.SetAnchoredPositionY(v); }, end, duration);
}

Tween& TweenColor(Graphic& g, Color end, float duration) {
  return g.engine().tweens.To<Color>(
      g, TweenProperty::Color, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, end, duration);
}

Tween& TweenFade(Graphic& g, float alpha, float duration) {
  // Writes the alpha alone, so red, green and blue keep whatever values they have meanwhile.
  return g.engine().tweens.To<float>(
      g, TweenProperty::Alpha, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, duration);
}

Tween& TweenFillAmount(Image& image, float end, float duration) {
  // The clamp sits in the setter, so it applies to each written value: 1.2 is stored as 1.
  return image.engine().tweens.To<float>(
      image, TweenProperty::FillAmount, [&image] { return image.fillAmount; },
      [&image](float v) { image.fillAmount = Clamp01(v); }, end, duration);
}

Tween& TweenVerticalNormalizedPosition(ScrollRect& s, float end, float duration) {
  return s.engine().tweens.To<float>(
      s, TweenProperty::ScrollVertical, [&s] { return s.verticalNormalizedPosition(); },
      [&s](float v) { s.SetVerticalNormalizedPosition(v); }, end, duration);
}

}  // namespace cb
