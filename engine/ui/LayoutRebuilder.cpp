// The layout pass.
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace cb::LayoutRebuilder {

// The fitters run before the group, so the group arranges its children in the size they leave.
// Disabled drivers are skipped and do not count towards the result.
bool RunDrivers(GameObject& o) {
  bool any = false;
  if (auto* aspect = o.GetComponent<AspectRatioFitter>(); aspect && aspect->enabled()) {
    aspect->SetLayout();
    any = true;
  }
  if (auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    fitter->SetLayout();
    any = true;
  }
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) {
    group->SetLayout();
    any = true;
  }
  return any;
}

void Rebuild(GameObject& o, std::vector<GameObject*>* drivers) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    // RunDrivers stands first in the condition so that it runs even when no list is given.
    if (RunDrivers(o) && drivers) drivers->push_back(&o);
    // Applied before the descent because the children's sizes and places derive from this
    // rectangle. Objects without a rectangle are still walked through.
    rt->Apply();
  }
  for (size_t i = 0; i < o.childCount(); ++i) Rebuild(*o.child(i), drivers);
}

void ForceRebuildLayoutImmediate(RectTransform& rect) {
  // A fitter below may change this rectangle's size through its group: two passes settle it.
  Rebuild(rect.gameObject());
  Rebuild(rect.gameObject());
}

}  // namespace cb::LayoutRebuilder
