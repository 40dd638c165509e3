// A frame in which only some draws changed is drawn again only in the rectangles they touch:
// the list of rectangles keeps changes far apart apart, and the screen always comes out exactly
// as a whole redraw would have drawn it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/DamageList.h"
#include "tests/render/RenderTestSupport.h"

namespace cb::test {
namespace {

int64_t Area(const RectInt& r) { return static_cast<int64_t>(r.width) * r.height; }

bool Overlap(const RectInt& a, const RectInt& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(DamageList, KeepsChangesFarApartApartAndJoinsThoseThatOverlap) {
  DamageList d;
  d.Reset(1000, 2000);
  d.Add({10, 10, 20, 20});
  d.Add({900, 1900, 30, 30});
  ASSERT_EQ(d.rects().size(), 2u);  // the top and the bottom, not what lies between
  EXPECT_EQ(d.area(), 20 * 20 + 30 * 30);
  d.Add({25, 25, 20, 20});  // overlaps the first: one rectangle
  ASSERT_EQ(d.rects().size(), 2u);
  EXPECT_EQ(d.rects()[1], (RectInt{10, 10, 35, 35}));
  d.Add({-50, 1990, 100, 100});  // cut to the screen
  EXPECT_EQ(d.rects().back(), (RectInt{0, 1990, 50, 10}));
  d.Add({500, 500, 0, 40});  // empty: nothing
  EXPECT_EQ(d.rects().size(), 3u);
}

TEST(DamageList, WhenFullJoinsThePairThatWastesLeastAndNeverOverlaps) {
  DamageList d;
  d.Reset(4000, 4000);
  for (int i = 0; i + 1 < DamageList::kMaxRects; ++i) d.Add({i * 400, 0, 10, 10});
  d.Add({3900, 3900, 10, 10});
  d.Add({3900, 3925, 10, 10});  // one too many; close to the last one: theirs is the cheapest union
  EXPECT_EQ(static_cast<int>(d.rects().size()), DamageList::kMaxRects);
  EXPECT_EQ(d.rects().back(), (RectInt{3900, 3900, 10, 35}));
  int64_t covered = 0;
  for (size_t i = 0; i < d.rects().size(); ++i) {
    covered += Area(d.rects()[i]);
    for (size_t j = i + 1; j < d.rects().size(); ++j) EXPECT_FALSE(Overlap(d.rects()[i], d.rects()[j]));
  }
  EXPECT_EQ(covered, d.area());
  EXPECT_EQ(d.area(), (DamageList::kMaxRects - 1) * 10 * 10 + 10 * 35);
}

TEST(DamageList, AFrameRoundAPictureIsDrawnAsAFrameNotAsTheWholePicture) {
  // The eight pieces of a picture frame 60 pixels wide round a 1000 x 1600 picture, each with a
  // pixel to spare on every side, so that neighbours overlap by two, in the order they are drawn.
  const int x0 = 100, y0 = 200, w = 1000, h = 1600, e = 60;
  const int xs[4] = {x0, x0 + e, x0 + w - e, x0 + w}, ys[4] = {y0, y0 + e, y0 + h - e, y0 + h};
  DamageList d;
  d.Reset(1400, 2400);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (i != 1 || j != 1) d.Add({xs[i] - 1, ys[j] - 1, xs[i + 1] - xs[i] + 2, ys[j + 1] - ys[j] + 2});
  int64_t covered = 0;
  for (size_t i = 0; i < d.rects().size(); ++i) {
    covered += Area(d.rects()[i]);
    for (size_t j = i + 1; j < d.rects().size(); ++j) EXPECT_FALSE(Overlap(d.rects()[i], d.rects()[j]));
  }
  EXPECT_EQ(covered, d.area());
  // The frame and its spare pixels, nothing of the middle.
  const int64_t frame = int64_t{w + 2} * (h + 2) - int64_t{w - 2 * e - 2} * (h - 2 * e - 2);
  EXPECT_EQ(d.area(), frame);
  EXPECT_LE(static_cast<int>(d.rects().size()), DamageList::kMaxRects);
}

// One frame's drawing: quads of plain colour or of a picture, in order.
struct Piece {
  Rect at;
  Color colour;
  bool picture = false;
};
using Scene = std::function<std::vector<Piece>(int frame)>;

class DamageRun {
 public:
  explicit DamageRun(bool partial) {
    renderer.SetScreenSize(160, 240);
    renderer.partialFrames = partial;
    renderer.skipUnchangedFrames = partial;
    picture = std::make_shared<Texture>(16, 16, "checks");
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        picture->SetPixel(x, y, ((x / 2 + y / 2) & 1) ? Color32{250, 40, 40, 255} : Color32{30, 30, 200, 160});
    picture->Apply();
    renderer.AddOverlayDrawer([this](RenderTexture& screen) {
      for (const Piece& p : pieces) {
        Quad q;
        q.corners[0] = {p.at.x, p.at.y};
        q.corners[1] = {p.at.x, p.at.yMax()};
        q.corners[2] = {p.at.xMax(), p.at.yMax()};
        q.corners[3] = {p.at.xMax(), p.at.y};
        q.tint = p.colour;
        DrawOptions options;
        options.texture = p.picture ? picture.get() : WhiteTexture().get();
        renderer.DrawQuad(screen, q, options);
      }
    });
  }
  void Frame(const std::vector<Piece>& now) {
    pieces = now;
    engine.RunFrame();
  }

  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  TexturePtr picture;
  std::vector<Piece> pieces;
};

// Runs `scene` for `frames` frames both ways and compares the screens frame by frame.
void ExpectSameAsWholeRedraws(const Scene& scene, int frames, uint64_t& partialFrames) {
  DamageRun whole(false), partial(true);
  for (int f = 0; f < frames; ++f) {
    whole.Frame(scene(f));
    partial.Frame(scene(f));
    const RenderTexture &a = whole.renderer.screen(), &b = partial.renderer.screen();
    bool same = true;
    for (int y = 0; y < a.height() && same; ++y)
      for (int x = 0; x < a.width() && same; ++x)
        if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) {
          ADD_FAILURE() << "frame " << f << " differs at " << x << ", " << y;
          same = false;
        }
    if (!same) return;
  }
  partialFrames = partial.renderer.framesPartial();
}

const Color kPaper{0.95f, 0.92f, 0.85f, 1};

TEST(Damage, ASmallObjectMovingSeveralRowsAFrameWhileTheRestStaysStill) {
  // A picture sliding down five and a half rows a frame over still stripes, a label-sized
  // panel and a see-through picture.
  const Scene scene = [](int f) {
    std::vector<Piece> p = {{{0, 0, 160, 240}, kPaper}};
    for (int k = 0; k < 6; ++k) p.push_back({{10, 20.0f + 35 * k, 140, 12}, {0.2f, 0.5f + 0.08f * k, 0.3f, 1}});
    p.push_back({{90, 60, 40, 40}, Color::White(), true});
    p.push_back({{30, 200 - 5.5f * f, 14, 14}, Color::White(), true});
    return p;
  };
  uint64_t partial = 0;
  ExpectSameAsWholeRedraws(scene, 30, partial);
  EXPECT_GE(partial, 25u);
}

TEST(Damage, TwoSmallChangesAtTheTopAndTheBottomLeaveWhatLiesBetween) {
  DamageRun run(true);
  auto scene = [](int f) {
    std::vector<Piece> p = {{{0, 0, 160, 240}, kPaper}};
    p.push_back({{10, 5, 20, 10}, {f % 2 ? 1.0f : 0.0f, 0.3f, 0.3f, 1}});
    p.push_back({{120, 220, 20, 10}, {0.3f, f % 2 ? 1.0f : 0.0f, 0.3f, 1}});
    p.push_back({{60, 100, 40, 40}, Color::White(), true});
    return p;
  };
  run.Frame(scene(0));
  run.Frame(scene(0));
  // A mark in the middle of the screen that no drawing would leave: a frame that draws the
  // middle again paints it over.
  run.renderer.screen().SetPixel(80, 120, {1, 2, 3, 4});
  run.renderer.screen().SetPixel(5, 120, {1, 2, 3, 4});
  run.Frame(scene(1));
  EXPECT_EQ(run.renderer.framesPartial(), 1u);
  EXPECT_EQ(run.renderer.screen().GetPixel(80, 120), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(run.renderer.screen().GetPixel(5, 120), (Color32{1, 2, 3, 4}));
  // The two changes themselves are drawn.
  EXPECT_EQ(run.renderer.screen().GetPixel(20, 10), Color32::From({1.0f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(run.renderer.screen().GetPixel(130, 225), Color32::From({0.3f, 1.0f, 0.3f, 1}));
}

TEST(Damage, DrawsThatComeAndGoChangeOnlyTheirOwnPlaces) {
  // Pieces appear and vanish at the top while a picture at the bottom changes its tint.
  const Scene scene = [](int f) {
    std::vector<Piece> p = {{{0, 0, 160, 240}, kPaper}};
    for (int k = 0; k < (f % 4); ++k) p.push_back({{10.0f + 30 * k, 200, 20, 20}, {0.9f, 0.2f * k, 0.1f, 1}});
    p.push_back({{40, 20, 80, 60}, {1, 1, 1, 0.5f + 0.1f * (f % 3)}, true});
    return p;
  };
  uint64_t partial = 0;
  ExpectSameAsWholeRedraws(scene, 16, partial);
  EXPECT_GE(partial, 12u);
}

}  // namespace
}  // namespace cb::test
