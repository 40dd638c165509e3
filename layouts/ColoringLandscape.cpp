// The colouring page on a wide screen: the two bars stand one above the other in a column at the
// left, at their usual size, and the page takes the rest of the screen at the largest size that
// keeps its proportions (the whole height on a 16:9 screen), instead of a strip between bars.
#include "app/canvas/CanvasManager.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

void ArrangeForWideScreen(cb::Engine& engine, const Page& page, const Bars& bars, GameObject* panels,
                          CanvasManager* coordinator) {
  // Every canvas keeps the reference height: the bars and panels keep their size in pixels.
  for (GameObject* root : {&page.mainCanvas->gameObject(), bars.safe->gameObject().parent(), panels})
    if (auto* canvas = root ? root->GetComponent<cb::Canvas>() : nullptr) canvas->matchWidthOrHeight = 1;
  cb::Image* column = Picture(engine, "SideColumn", &bars.safe->gameObject(), {{0, 0}, {0, 1}, {0, 0.5f}}, {},
                              {kSideColumn, 0}, nullptr, kBarColour);
  column->gameObject().SetSiblingIndex(0);
  auto place = [](GameObject* bar, Anchor a, float height) {
    auto* rect = bar->GetComponent<cb::RectTransform>();
    rect->Set(a.min, a.max, a.pivot, {0, 0}, {kSideColumn, height});
  };
  place(bars.top, {{0, 1}, {0, 1}, {0, 1}}, kTopBar);
  place(bars.bottom, {{0, 0}, {0, 0}, {0, 0}}, kBottomBar);
  coordinator->TopBannerHeight = coordinator->BottomBannerHeight = 0;
  coordinator->SideBannerWidth = kSideColumn;
}

}  // namespace layout::coloring
