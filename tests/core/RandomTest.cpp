/*
 * Draws from generators with fixed seeds and checks bounds, coverage and repeatability, so that a
 * check on spread, such as meeting all five integers in 2000 draws, comes out the same on each
 * run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace cb {

TEST(RandomTest, IntRangeExcludesTheUpperEndAndReachesEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyIntRangeGivesItsStart) {
  Random random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An end below the start counts as empty too, so the start comes back.
  EXPECT_EQ(random.Range(5, 1), 5);
  EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeStaysInsideAndSpreadsOverIt) {
  Random random(11);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float v = random.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.95f);
  EXPECT_GT(hi, 0.95f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  float v = random.Value();
  EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
  auto draw = [](Random& r) {
    std::vector<float> values;
    // Alternating the float and integer overloads checks that both draw repeatably from one
    // generator.
    for (int i = 0; i < 20; ++i) values.push_back(i % 2 ? r.Range(0.0f, 10.0f) : float(r.Range(0, 1000)));
    return values;
  };
  Random a(42), b(42), c(43);
  std::vector<float> first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  // Reseeding must wipe out the 20 draws already made.
  a.Seed(42);
  EXPECT_EQ(first, draw(a));
}

}  // namespace cb
