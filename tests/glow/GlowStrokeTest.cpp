// The stroke's curve and colours: the smoothed path, the points a line keeps, the palette and
// the random colour.
#include <gtest/gtest.h>

#include <random>

#include "app/glow/BezierPath.h"
#include "app/glow/Line.h"
#include "app/glow/LineCreator.h"
#include "tests/core/TestEngine.h"

namespace {

using cb::Vector3;

TEST(BezierPath, TwoEqualPointsDrawAsThemselves) {
  BezierPath path;
  path.Interpolate({{1, 2, 0}, {1, 2, 0}}, 0.3f);
  EXPECT_EQ(path.curveCount(), 1);
  EXPECT_EQ(path.GetDrawingPoints2(), (std::vector<Vector3>{{1, 2, 0}, {1, 2, 0}}));
}

TEST(BezierPath, OneCurveBetweenNeighboursThroughEveryPoint) {
  const std::vector<Vector3> raw = {{0, 0, 0}, {1, 0.5f, 0}, {2, -0.5f, 0}, {3, 0, 0}, {3.5f, 1, 0}};
  BezierPath path;
  path.Interpolate(raw, 0.3f);
  ASSERT_EQ(path.curveCount(), 4);
  const std::vector<Vector3> drawn = path.GetDrawingPoints2();
  // Every raw point is on the path, in order, and each curve got at least its midpoint.
  size_t at = 0;
  for (const Vector3& p : raw) {
    while (at < drawn.size() && !(drawn[at] == p)) ++at;
    ASSERT_LT(at, drawn.size()) << p.x;
  }
  EXPECT_GE(drawn.size(), 2 * raw.size() - 1);
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_FALSE(drawn[i] == drawn[i - 1]) << i;
  // Curve c's midpoint: halfway in t between its ends.
  EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), path.CalculateBezierPoint(1, 0.5f)) != drawn.end());
}

TEST(BezierPath, StraightPointsNeedOnlyTheirMidpoints) {
  // A straight line never bends, so each curve is its ends and its midpoint.
  BezierPath path;
  path.Interpolate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.3f);
  EXPECT_EQ(path.GetDrawingPoints2().size(), 7u);
}

// What the line would hand its renderer if it rebuilt everything from scratch.
std::vector<Vector3> FullRebuild(const std::vector<Vector3>& points, float scale) {
  BezierPath path;
  path.Interpolate(points, scale);
  return path.GetDrawingPoints2();
}

TEST(GlowLine, GrowingTheCurveGivesTheSamePointsAsARebuild) {
  auto engine = cb::test::MakeEngine();
  cb::GameObject* o = engine->CreateObject("line");
  auto* renderer = o->AddComponent<cb::LineRenderer>();
  Line& line = *o->AddComponent<Line>();
  line.lineRenderer = renderer;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> step(-0.4f, 0.4f);
  Vector3 p{0, 0, 0};
  float scaleUsed = 0;  // the scale the next rebuild uses: the one stored by the call before
  for (int i = 0; i < 300; ++i) {
    const float scale = i < 150 ? 0.3f : 0.5f;  // a scale change mid-stroke rebuilds it all
    const size_t before = line.points.size();
    line.UpdateLine(p, true, true, scale);
    if (line.points.size() != before && before >= 2) {
      ASSERT_EQ(line.bezierDrawingPoints, FullRebuild(line.points, scaleUsed)) << i;
    }
    ASSERT_EQ(renderer->positions, line.bezierDrawingPoints) << i;
    if (before >= 2 || line.points.size() > 2) scaleUsed = line.m_Scale;
    p = p + Vector3{step(rng) + 0.15f, step(rng), 0};
  }
}

TEST(GlowLine, KeepsOnlyPointsMoreThanATenthApart) {
  auto engine = cb::test::MakeEngine();
  Line& line = *engine->CreateObject("line")->AddComponent<Line>();
  line.UpdateLine({0, 0, 0}, true, false, 0.3f);
  EXPECT_EQ(line.points.size(), 2u);
  EXPECT_FLOAT_EQ(line.m_Scale, 0);  // not stored by the first call
  line.UpdateLine({0.06f, 0.06f, 5}, true, false, 0.3f);  // 0.085 away in x-y: dropped
  EXPECT_EQ(line.points.size(), 2u);
  EXPECT_FLOAT_EQ(line.m_Scale, 0.3f);
  line.UpdateLine({0.1f, 0.05f, 0}, true, false, 0.3f);
  EXPECT_EQ(line.points.size(), 3u);
}

TEST(GlowPalette, GradientThenTwentyNineHuesThenWhite) {
  auto engine = cb::test::MakeEngine();
  auto* creator = engine->CreateObject("LineCreator")->AddComponent<LineCreator>();
  creator->GeneratColor();
  const auto& c = creator->PaintColors;
  ASSERT_EQ(c.size(), 31u);
  EXPECT_TRUE(c[0] == (cb::Color{0, 0, 0, 0}));
  EXPECT_TRUE(c[30] == cb::Color::White());
  struct Case {
    int entry;
    cb::Color colour;
  };
  // Hue 12·(k − 1): 0° red, 60° yellow, 120° green, 180° cyan, 240° blue, 336° a pink-red.
  const Case cases[] = {{1, {1, 0, 0}}, {6, {1, 1, 0}}, {11, {0, 1, 0}}, {16, {0, 1, 1}},
                        {21, {0, 0, 1}}, {29, {1, 0, 0.4f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    EXPECT_NEAR(c[k.entry].r, k.colour.r, 1e-4);
    EXPECT_NEAR(c[k.entry].g, k.colour.g, 1e-4);
    EXPECT_NEAR(c[k.entry].b, k.colour.b, 1e-4);
    EXPECT_FLOAT_EQ(c[k.entry].a, 1);
  }
}

TEST(GlowPalette, RandomColoursAreFullySaturatedAndAtLeastHalfBright) {
  auto engine = cb::test::MakeEngine();
  auto* creator = engine->CreateObject("LineCreator")->AddComponent<LineCreator>();
  float darkest = 1, brightest = 0;
  for (int i = 0; i < 500; ++i) {
    const cb::Color c = creator->RandomColor();
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    ASSERT_NEAR(lo, 0, 1e-5);  // saturation 1
    ASSERT_GE(hi, 0.5f - 1e-5);
    ASSERT_LE(hi, 1 + 1e-5);
    ASSERT_FLOAT_EQ(c.a, 1);
    darkest = std::min(darkest, hi);
    brightest = std::max(brightest, hi);
  }
  EXPECT_LT(darkest, 0.55f);
  EXPECT_GT(brightest, 0.95f);
}

}  // namespace
