// Curve and spacing arithmetic of brush strokes, in 32-bit floats.
#include "app/canvas/DrawPoints.h"

using cb::Vector3;

std::vector<Vector3> DrawPoints::CreateCurve(const std::vector<Vector3>& controlPoints) {
  std::vector<Vector3> curve;
  const int n = static_cast<int>(controlPoints.size());
  for (int i = 0; i < n - 3; i += 3) {
    Vector3 p0 = controlPoints[i], p1 = controlPoints[i + 1], p2 = controlPoints[i + 2], p3 = controlPoints[i + 3];
    if (i == 0) curve.push_back({p1.x, p1.y, 0});
    float d = cb::Vector2::Distance(p1.xy(), p2.xy());
    // A jump longer than any page is still walked in a bounded number of points (beyond about
    // 1e7 steps the float sum would stop advancing and never reach 1).
    float step = 3.0f * d > kMaxSegmentPoints ? 1.0f / kMaxSegmentPoints : 1.0f / (3.0f * d);
    // Points closer than a third of a pixel (or equal) add nothing more.
    if (step < 1.0f) {
      int added = 0;
      for (float t = step; t < 1.0f && added < kMaxSegmentPoints; t += step, ++added)
        curve.push_back(BezierPathCalculation(p0, p1, p2, p3, t));
    }
  }
  return curve;
}

Vector3 DrawPoints::BezierPathCalculation(Vector3 _p0, Vector3 _p1, Vector3 _p2, Vector3 _p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  float w0 = 0.5f * (-t3 + 2 * t2 - t);
  float w1 = 0.5f * (3 * t3 - 5 * t2 + 2);
  float w2 = 0.5f * (-3 * t3 + 4 * t2 + t);
  float w3 = 0.5f * (t3 - t2);
  return {_p0.x * w0 + _p1.x * w1 + _p2.x * w2 + _p3.x * w3, _p0.y * w0 + _p1.y * w1 + _p2.y * w2 + _p3.y * w3, 0};
}

std::vector<Vector3> DrawPoints::CreateDottedPoint(const std::vector<Vector3>& points, Vector3 FirstPoint,
                                                   float Space) {
  std::vector<Vector3> result;
  if (points.size() < 2) return result;
  result.push_back(FirstPoint);
  Vector3 start = FirstPoint;
  size_t next = 1;
  float distance = 0, remaining = 0;
  for (int steps = 0; steps < 10000; ++steps) {
    Vector3 point;
    if (Step2Points(start, points[next], Space, distance, remaining, point)) {
      result.push_back(point);
      start = point;
    } else {
      if (next + 1 == points.size()) return result;
      start = points[next];
      ++next;
    }
  }
  // A walk this long means something is off (a huge jump): draw nothing this frame.
  return {};
}

bool DrawPoints::Step2Points(Vector3 start, Vector3 next, float Space, float& distance, float& remainingDistance,
                             Vector3& point) {
  distance += Vector3::Distance(next, start);
  if (distance <= Space) {
    point = {0, 0, 0};
    remainingDistance = distance;
    return false;
  }
  point = start + (next - start).Normalized() * (Space - remainingDistance);
  distance = 0;
  remainingDistance = 0;
  return true;
}
