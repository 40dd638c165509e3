// The layout pass.
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace cb::LayoutRebuilder {

void Rebuild(GameObject& o) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    auto* aspect = o.GetComponent<AspectRatioFitter>();
    if (aspect && aspect->enabled()) aspect->SetLayout();
    auto* fitter = o.GetComponent<ContentSizeFitter>();
    if (fitter && fitter->enabled()) fitter->SetLayout();
    auto* group = o.GetComponent<LayoutGroup>();
    if (group && group->enabled()) group->SetLayout();
    rt->Apply();
  }
  for (size_t i = 0; i < o.childCount(); ++i) Rebuild(*o.child(i));
}

void ForceRebuildLayoutImmediate(RectTransform& rect) {
  // A fitter below may change this rectangle's size through its group: two passes settle it.
  Rebuild(rect.gameObject());
  Rebuild(rect.gameObject());
}

}  // namespace cb::LayoutRebuilder
