// Drawing of text labels through the font, at the canvas's current pixel scale.
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cb {

void Text::Draw(const UiDrawContext& context, const Rect* clip) {
  RectTransform* rt = rectTransform();
  if (!font || text.empty() || color.a <= 0 || !rt) return;
  Rect screen;
  if (!rt->GetScreenRect(screen)) return;
  float scale = context.canvas.pixelsPerUnit() * std::fabs(transform().lossyScale().y);
  if (scale <= 0) return;
  if (context.renderer.probing()) {
    Renderer& r = context.renderer;
    r.ProbeValue(font.get());
    r.Probe(text.data(), text.size());
    r.ProbeValue(fontSize * scale);
    r.ProbeValue(color);
    r.ProbeValue(screen);
    r.ProbeValue(alignment);
    if (clip) r.ProbeValue(*clip);
    // Glyphs may stand out of the rectangle by up to a line.
    const float margin = fontSize * scale * 1.5f;
    float y0 = screen.y - margin, y1 = screen.yMax() + margin;
    if (clip) {
      y0 = std::max(y0, clip->y);
      y1 = std::min(y1, clip->yMax());
    }
    r.ProbeMark(y0, std::max(y0, y1));
    return;
  }
  context.renderer.FlushClear(context.target);
  context.target.Apply();
  // Only the rows drawn again this frame, when the renderer draws just some.
  Rect band, banded;
  const Rect* limit = clip;
  if (&context.target == &context.renderer.screen() && context.renderer.ScreenBand(band)) {
    banded = band;
    if (clip) {
      const float y0 = std::max(band.y, clip->y), y1 = std::min(band.yMax(), clip->yMax());
      banded = {clip->x, y0, clip->width, std::max(0.0f, y1 - y0)};
    }
    if (banded.height <= 0) return;
    limit = &banded;
  }
  font->Draw(context.target, text, fontSize * scale, color, screen, alignment, limit);
}

Vector2 Text::PreferredSize() const {
  if (!font || text.empty()) return {};
  return font->Measure(text, fontSize);
}

}  // namespace cb
