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
    return;
  }
  context.renderer.FlushClear(context.target);
  context.target.Apply();
  font->Draw(context.target, text, fontSize * scale, color, screen, alignment, clip);
}

Vector2 Text::PreferredSize() const {
  if (!font || text.empty()) return {};
  return font->Measure(text, fontSize);
}

}  // namespace cb
