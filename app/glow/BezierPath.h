// The glow stroke's smoothing: one cubic curve between each pair of neighbouring raw points,
// tangents from the points on either side, then an adaptive split into drawing points (more
// where the path bends, none finer than the minimum chord).
#pragma once

#include <vector>

#include "engine/core/Math.h"

class BezierPath {
 public:
  static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
  static constexpr float DIVISION_THRESHOLD = -0.99f;

  // Control points of n − 1 curves through the n points.
  void Interpolate(const std::vector<cb::Vector3>& segmentPoints, float scale);
  std::vector<cb::Vector3> GetDrawingPoints2() const;
  // The drawing points of curve `curve` alone (its first point included).
  void AppendCurvePoints(int curve, std::vector<cb::Vector3>& out, bool dropFirst) const;

  int curveCount() const { return static_cast<int>((controlPoints.size() - (controlPoints.empty() ? 0 : 1)) / 3); }
  cb::Vector3 CalculateBezierPoint(int curve, float t) const;

  std::vector<cb::Vector3> controlPoints;

 private:
  int Subdivide(int curve, float t0, float t1, std::vector<cb::Vector3>& points, int insertionIndex) const;
};
