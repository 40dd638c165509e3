// Content size fitting.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace cb {

void ContentSizeFitter::SetLayout() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  auto* element = gameObject().GetComponent<ILayoutElement>();
  if (!rt || !element) return;
  if (horizontalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, element->PreferredSize().x);
  // The width may have changed the number of grid columns, so ask again for the height.
  if (verticalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, element->PreferredSize().y);
}

}  // namespace cb
