// A subtree that a tween turns or scales (a panel popping in, a book's tile spinning in) is drawn
// from one picture of its own: made once while nothing in it changes, made again as soon as
// something does, kept when the subtree only moves; the screen drawn in part is on every frame
// the screen drawn whole; and when the tween ends the subtree is drawn as it always is and its
// picture is let go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Composites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

const Color kBadgeBefore{0.9f, 0.2f, 0.1f, 1}, kBadgeAfter{0.1f, 0.3f, 0.9f, 1};
constexpr int kOpenAt = 2, kChangeAt = 8, kMoveAt = 11, kFrames = 34;

// A screen with a backdrop and a panel like a book's tile: a card, a picture over most of it, a
// badge and a corner button that reaches out of it (`onlyCard`: the card with the badge and the
// button alone). `Frame(f)` runs frame f of the story: the panel pops in (turning from upside
// down and growing from nothing), its badge changes colour, it moves.
struct PopIn {
  PopIn(bool skipUnchanged, bool badgeChangedFromStart, bool animated, bool onlyCard = false)
      : engine(test::MakeEngine()), animated(animated), changedFromStart(badgeChangedFromStart) {
    renderer = &engine->AddService<Renderer>(*engine);
    engine->AddService<Input>();
    renderer->SetScreenSize(270, 480);
    renderer->skipUnchangedFrames = skipUnchanged;
    canvas = engine->CreateObject("Canvas")->AddComponent<Canvas>();
    Rect("Backdrop", &canvas->gameObject(), {0, 0}, {1080, 1920})->gameObject().AddComponent<Image>()->color =
        Color{0.95f, 0.9f, 0.8f, 1};
    // Turning about its centre.
    panel = Rect("Panel", &canvas->gameObject(), {}, {});
    panel->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 910}, {600, 700});
    auto checks = std::make_shared<Texture>(8, 8, "checks");
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        checks->SetPixel(x, y, (x + y) % 2 ? Color32{40, 160, 90, 255} : Color32{250, 240, 120, 255});
    checks->Apply();
    panel->gameObject().AddComponent<Image>()->color = Color{0.98f, 0.97f, 0.95f, 1};
    if (!onlyCard) Rect("Picture", &panel->gameObject(), {20, 30}, {560, 640})->gameObject().AddComponent<Image>()->texture = checks;
    badge = Rect("Badge", &panel->gameObject(), {150, 200}, {300, 200})->gameObject().AddComponent<Image>();
    badge->color = changedFromStart ? kBadgeAfter : kBadgeBefore;
    Rect("Close", &panel->gameObject(), {540, 640}, {100, 100})->gameObject().AddComponent<Image>()->color =
        Color{0.2f, 0.2f, 0.2f, 0.7f};
    if (animated) panel->transform().localScale = {0, 0, 1};
  }
  RectTransform* Rect(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    auto* rect = engine->CreateObject(name, parent)->AddComponent<RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0, 0}, at, size);
    return rect;
  }
  void Frame(int f) {
    Transform& t = panel->transform();
    if (f == kOpenAt && animated) {
      t.localScale = {0, 0, 1};
      t.localRotationZ = 180;
      engine->tweens.Scale(t, 1.0f, 0.3f);
      engine->tweens.RotateZ(t, 0, 0.3f).SetEase(Ease::OutBack);
    }
    if (f == kChangeAt) badge->color = kBadgeAfter;
    if (f == kMoveAt) panel->SetAnchoredPosition({553.25f, 896.75f});
    engine->RunFrame();
  }
  uint64_t ScreenHash() const {
    const RenderTexture& s = renderer->screen();
    uint64_t h = 0xcbf29ce484222325ull;
    const auto* b = reinterpret_cast<const unsigned char*>(s.pixels());
    for (size_t i = 0; i < static_cast<size_t>(s.width()) * s.height() * 4; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
    return h;
  }
  const Composites& pictures() const { return canvas->composites(); }

  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  Image* badge = nullptr;
  bool animated, changedFromStart;
};

TEST(TurningSubtree, IsDrawnFromOnePictureMadeAgainWhenAChildChangesAndShowsWhatAWholeDrawShows) {
  PopIn whole(false, false, true), partial(true, false, true), changedEarly(true, true, true);
  PopIn atRest(true, true, false);
  std::vector<uint64_t> madeAt(kFrames);
  for (int f = 0; f < kFrames; ++f) {
    for (PopIn* run : {&whole, &partial, &changedEarly, &atRest}) run->Frame(f);
    madeAt[f] = partial.pictures().made();
    ASSERT_EQ(whole.ScreenHash(), partial.ScreenHash()) << "frame " << f;
    // Once the badge has changed, the picture shows it as if it had been so from the start.
    if (f >= kChangeAt) ASSERT_EQ(partial.ScreenHash(), changedEarly.ScreenHash()) << "frame " << f;
    if (f == kOpenAt + 6) {
      // Mid-way the panel shows, turned: its centre is the picture's, not the backdrop's.
      const Color32 centre = partial.renderer->screen().GetPixel(135, 227);
      EXPECT_NE(centre, Color32::From({0.95f, 0.9f, 0.8f, 1}));
      EXPECT_EQ(partial.pictures().kept(), 1u);
    }
  }
  EXPECT_EQ(madeAt[kOpenAt + 1], 1u);
  EXPECT_EQ(madeAt[kChangeAt - 1], 1u);  // the same picture while nothing in it changed
  EXPECT_EQ(madeAt[kChangeAt], 2u);      // made again on the frame the badge changed
  EXPECT_EQ(madeAt[kMoveAt + 3], 2u);    // moving the panel keeps its picture
  // The tween is over: drawn as usual, exactly as a panel that never turned, its picture gone.
  EXPECT_EQ(partial.ScreenHash(), atRest.ScreenHash());
  EXPECT_EQ(partial.pictures().kept(), 0u);
  EXPECT_GT(partial.renderer->framesPartial(), 0u);
}

TEST(TurningSubtree, ACardWithAFewSmallPicturesOnItIsDrawnAsItIs) {
  // Its own pictures hardly lie over each other: one picture of it would cost as much to turn.
  PopIn whole(false, false, true, true), partial(true, false, true, true);
  for (int f = 0; f < kFrames; ++f) {
    whole.Frame(f);
    partial.Frame(f);
    ASSERT_EQ(whole.ScreenHash(), partial.ScreenHash()) << "frame " << f;
  }
  EXPECT_EQ(partial.pictures().made(), 0u);
}

}  // namespace
}  // namespace cb
