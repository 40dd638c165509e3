// The stroke's geometry: a Catmull-Rom curve through the last four finger positions and the
// walk along it that drops a point every `Space` pixels of path length.
#pragma once

#include <vector>

#include "engine/core/Math.h"

struct DrawPoints {
  // Curve points of one segment at most: three a pixel over a segment as long as a big page's
  // diagonal; a longer jump gets them spread thinner.
  static constexpr int kMaxSegmentPoints = 3000;
  static std::vector<cb::Vector3> CreateCurve(const std::vector<cb::Vector3>& controlPoints);
  static cb::Vector3 BezierPathCalculation(cb::Vector3 _p0, cb::Vector3 _p1, cb::Vector3 _p2, cb::Vector3 _p3, float t);
  static std::vector<cb::Vector3> CreateDottedPoint(const std::vector<cb::Vector3>& points, cb::Vector3 FirstPoint,
                                                    float Space);
  static bool Step2Points(cb::Vector3 start, cb::Vector3 next, float Space, float& distance, float& remainingDistance,
                          cb::Vector3& point);
};
