// Aspect-ratio fitting.
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace cb {

void AspectRatioFitter::SetLayout() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  // A ratio of zero or less leaves the rectangle alone; it would divide by zero or give negative
  // sides below.
  if (!rt || aspectRatio <= 0) return;
  Vector2 size = rt->size();
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.x / aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.y * aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      RectTransform* parent = rt->parentRect();
      if (!parent) return;
      Vector2 p = parent->size();
      if (p.x <= 0 || p.y <= 0) return;
      bool envelope = aspectMode == AspectMode::EnvelopeParent;
      // Width-limited when the parent is relatively taller than wanted (fit), or wider (envelope).
      bool byWidth = (p.x / p.y < aspectRatio) != envelope;
      Vector2 want = byWidth ? Vector2{p.x, p.x / aspectRatio} : Vector2{p.y * aspectRatio, p.y};
      // The anchors span the whole parent, so the size is passed as a difference from it: 100×100
      // inside 200×100 is (-100, 0).
      rt->Set({0, 0}, {1, 1}, rt->pivot(), {0, 0}, want - p);
      return;
    }
  }
}

}  // namespace cb
