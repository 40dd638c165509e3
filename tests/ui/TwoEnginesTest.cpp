// Two engines side by side share nothing: the counts of scene changes that decide whether a canvas
// lays itself out again are each engine's own, so the one engine's changes cost the other's canvas
// no pass and leave its layout and its pixels exactly as they were.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

// An engine drawing one canvas with a box and a list of rows under it.
struct UiEngine {
  UiEngine() : engine(test::MakeEngine()) {
    renderer = &engine->AddService<Renderer>(*engine);
    engine->AddService<Input>();
    renderer->SetScreenSize(270, 480);
    canvas = engine->CreateObject("Canvas")->AddComponent<Canvas>();
    box = Rect("Box", &canvas->gameObject(), {40, 60}, {120, 80});
    box->gameObject().AddComponent<Image>()->color = Color{0.9f, 0.2f, 0.1f, 1};
    list = Rect("List", &canvas->gameObject(), {20, 200}, {200, 200});
    for (int i = 0; i < 4; ++i) Rect("Row", &list->gameObject(), {0, i * 40.0f}, {200, 30});
  }
  RectTransform* Rect(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    auto* rect = engine->CreateObject(name, parent)->AddComponent<RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0, 0}, at, size);
    return rect;
  }

  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* box = nullptr;
  RectTransform* list = nullptr;
};

TEST(TwoEngines, OneEnginesChangesAreNoneOfTheOthers) {
  UiEngine a, b;
  a.engine->RunFrame();
  b.engine->RunFrame();
  const Engine::SceneChanges before = b.engine->changes;
  const uint64_t passes = b.canvas->wholePasses();
  Rect boxOnScreen, boxNow;
  ASSERT_TRUE(b.box->GetScreenRect(boxOnScreen));
  const std::vector<Color32> pixels = b.renderer->screen().GetPixels32();

  // Everything that counts as a change in the first engine: objects made, moved, hidden and
  // destroyed, rectangles moved, resized and removed.
  for (int frame = 0; frame < 5; ++frame) {
    GameObject* extra = &a.Rect("Extra", &a.list->gameObject(), {0, 0}, {10, 10})->gameObject();
    a.box->SetAnchoredPosition({50.0f + frame, 60});
    a.box->SetSizeDelta({100.0f + frame, 80});
    a.list->gameObject().child(0)->SetActive(frame % 2 == 0);
    extra->SetParent(&a.canvas->gameObject(), false);
    a.engine->Destroy(extra);
    a.engine->RunFrame();
    b.engine->RunFrame();
  }

  EXPECT_GT(a.engine->changes.structure, before.structure);
  EXPECT_GT(a.engine->changes.rects, before.rects);
  EXPECT_GT(a.engine->changes.rectsRemoved, before.rectsRemoved);
  EXPECT_EQ(b.engine->changes.structure, before.structure);
  EXPECT_EQ(b.engine->changes.rects, before.rects);
  EXPECT_EQ(b.engine->changes.rectsRemoved, before.rectsRemoved);
  EXPECT_EQ(b.canvas->wholePasses(), passes) << "the other engine's changes cost this canvas no layout pass";
  ASSERT_TRUE(b.box->GetScreenRect(boxNow));
  EXPECT_EQ(boxNow, boxOnScreen);
  EXPECT_EQ(b.renderer->screen().GetPixels32(), pixels);
  EXPECT_GT(a.canvas->wholePasses(), passes);
}

}  // namespace
}  // namespace cb
