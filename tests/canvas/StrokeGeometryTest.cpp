#include <gtest/gtest.h>

#include <cmath>

#include "app/canvas/DrawPoints.h"
#include "app/canvas/Mathfx.h"

namespace {

using cb::Vector3;

TEST(DrawPointsTest, CatmullRomPassesThroughTheMiddlePoints) {
  Vector3 p0{0, 0}, p1{10, 0}, p2{20, 10}, p3{30, 10};
  Vector3 a = DrawPoints::BezierPathCalculation(p0, p1, p2, p3, 0);
  Vector3 b = DrawPoints::BezierPathCalculation(p0, p1, p2, p3, 1);
  EXPECT_FLOAT_EQ(a.x, 10);
  EXPECT_FLOAT_EQ(a.y, 0);
  EXPECT_FLOAT_EQ(b.x, 20);
  EXPECT_FLOAT_EQ(b.y, 10);
}

TEST(DrawPointsTest, CurveStartsAtP1AndCarriesThreePointsAPixel) {
  std::vector<Vector3> pts = {{0, 0}, {0, 0}, {10, 0}, {20, 0}};
  auto curve = DrawPoints::CreateCurve(pts);
  ASSERT_FALSE(curve.empty());
  EXPECT_EQ(curve[0], (Vector3{0, 0, 0}));
  // step = 1/30: t = 1/30 … while t < 1 adds about 29 points after p1; p2 itself is left out.
  EXPECT_NEAR(static_cast<int>(curve.size()), 30, 1);
  EXPECT_LT(curve.back().x, 10);
  EXPECT_TRUE(DrawPoints::CreateCurve({{0, 0}, {1, 1}, {2, 2}}).empty());
  // Coinciding middle points add only p1.
  EXPECT_EQ(DrawPoints::CreateCurve({{0, 0}, {5, 5}, {5, 5}, {9, 9}}).size(), 1u);
}

float Spacing(const std::vector<Vector3>& pts, size_t i) { return Vector3::Distance(pts[i], pts[i - 1]); }

TEST(DrawPointsTest, DottedPointsAreSpaceApartAlongThePathAlsoAcrossCorners) {
  // An L-shaped polyline: 10 right, then 10 up; point 0 is skipped (FirstPoint stands for it).
  std::vector<Vector3> path = {{0, 0}, {10, 0}, {10, 10}};
  auto dots = DrawPoints::CreateDottedPoint(path, {0, 0, 0}, 3);
  ASSERT_EQ(dots.size(), 7u);  // 0, then 3, 6, 9, 12, 15, 18 along 20 units of path
  EXPECT_EQ(dots[0], (Vector3{0, 0, 0}));
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(Spacing(dots, i), 3, 1e-4);
  // Across the corner: 9 → 12 is 1 along x, then 2 up.
  EXPECT_NEAR(dots[4].x, 10, 1e-4);
  EXPECT_NEAR(dots[4].y, 2, 1e-4);
  EXPECT_NEAR(dots[6].y, 8, 1e-4);
  EXPECT_TRUE(DrawPoints::CreateDottedPoint({{1, 1}}, {0, 0, 0}, 3).empty());
}

TEST(DrawPointsTest, SlowAndFastWalksGiveTheSameSpacing) {
  // The same straight path cut into many short pieces or two long ones.
  std::vector<Vector3> fine, coarse = {{0, 0}, {50, 0}, {100, 0}};
  for (int i = 0; i <= 400; ++i) fine.push_back({i * 0.25f, 0});
  auto a = DrawPoints::CreateDottedPoint(fine, {0, 0, 0}, 3);
  auto b = DrawPoints::CreateDottedPoint(coarse, {0, 0, 0}, 3);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i].x, b[i].x, 1e-3);
}

TEST(DrawPointsTest, AStepThatFallsShortCarriesItsDistance) {
  float distance = 0, remaining = 0;
  Vector3 point;
  EXPECT_FALSE(DrawPoints::Step2Points({0, 0}, {2, 0}, 3, distance, remaining, point));
  EXPECT_FLOAT_EQ(remaining, 2);
  EXPECT_TRUE(DrawPoints::Step2Points({2, 0}, {6, 0}, 3, distance, remaining, point));
  EXPECT_FLOAT_EQ(point.x, 3);
  EXPECT_FLOAT_EQ(distance, 0);
}

TEST(MathfxTest, RingIndexesWrap) {
  struct Case { int v, inc, dec; };
  for (Case c : {Case{-1, 0, 9}, Case{0, 1, 9}, Case{8, 9, 7}, Case{9, 0, 8}}) {
    EXPECT_EQ(Mathfx::IncrementIntLoop(c.v, 0, 10), c.inc) << c.v;
    EXPECT_EQ(Mathfx::DecrementIntLoop(c.v, 0, 10), c.dec) << c.v;
  }
}

}  // namespace
