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
  screen = context.ToTarget(screen);
  float scale = context.canvas.pixelsPerUnit() * std::fabs(transform().lossyScale().y);
  if (scale <= 0) return;
  if (context.renderer.probing()) {
    Renderer& r = context.renderer;
    r.ProbeValue(font.get());
    r.Probe(text.data(), text.size());
    r.ProbeValue(fontSize * scale);
    r.ProbeValue(color);
    r.ProbeRect(screen);
    r.ProbeValue(alignment);
    r.ProbeClip(clip);
    // Glyphs may stand out of the rectangle by up to a line.
    const float margin = fontSize * scale * 1.5f;
    float x0 = screen.x - margin, x1 = screen.xMax() + margin;
    float y0 = screen.y - margin, y1 = screen.yMax() + margin;
    if (clip) {
      x0 = std::max(x0, clip->x);
      x1 = std::min(x1, clip->xMax());
      y0 = std::max(y0, clip->y);
      y1 = std::min(y1, clip->yMax());
    }
    r.ProbeMark({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    return;
  }
  // Inside a scroll group, on the group's pixel grid (the glyphs stand on whole pixels).
  if (&context.target == &context.renderer.screen()) screen = context.renderer.OnGroupGrid(screen);
  // Only the part drawn again this frame, when the renderer draws just some.
  Rect part, limited;
  const Rect* limit = clip;
  if (&context.target == &context.renderer.screen() && context.renderer.ScreenPart(part)) {
    limited = part;
    if (clip) {
      const float x0 = std::max(part.x, clip->x), x1 = std::min(part.xMax(), clip->xMax());
      const float y0 = std::max(part.y, clip->y), y1 = std::min(part.yMax(), clip->yMax());
      limited = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (limited.width <= 0 || limited.height <= 0) return;
    // Nothing of the label in this part: not drawn at all.
    const float margin = fontSize * scale * 1.5f;
    if (screen.x - margin >= limited.xMax() || screen.xMax() + margin <= limited.x || screen.y - margin >= limited.yMax() ||
        screen.yMax() + margin <= limited.y)
      return;
    limit = &limited;
  }
  context.renderer.FlushClear(context.target);
  context.target.Apply();
  font->Draw(context.target, text, fontSize * scale, color, screen, alignment, limit);
}

Vector2 Text::PreferredSize() const {
  if (!font || text.empty()) return {};
  return font->Measure(text, fontSize);
}

}  // namespace cb
