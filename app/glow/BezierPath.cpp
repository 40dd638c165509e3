/*
 * Turns raw stroke points into a chain of cubic Bézier curves and samples them into drawing
 * points. Interpolate has to run first: it fills controlPoints, which the evaluating and splitting
 * methods only read. Neighbouring curves share one control point and, in the joined output, one
 * drawing point.
 */
#include "app/glow/BezierPath.h"

using cb::Vector3;

namespace {
Vector3 Unit(Vector3 v) {
  const float len = v.Length();
  return len > 0 ? v / len : Vector3{};
}
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

void BezierPath::Interpolate(const std::vector<Vector3>& p, float scale) {
  controlPoints.clear();
  const size_t n = p.size();
  if (n < 2) return;
  // Gives 3n - 2 control points: 4 raw points make 10, so 3 curves. An inner point's two handles
  // lie along the direction between its neighbours, so the curves meet without a corner;
  // coinciding neighbours give a zero tangent and both handles fall on the point.
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) {
      controlPoints.push_back(p[0]);
      controlPoints.push_back(p[0] + (p[1] - p[0]) * scale);
    } else if (i == n - 1) {
      controlPoints.push_back(p[i] - (p[i] - p[i - 1]) * scale);
      controlPoints.push_back(p[i]);
    } else {
      const Vector3 tangent = Unit(p[i + 1] - p[i - 1]);
      controlPoints.push_back(p[i] - tangent * (scale * (p[i] - p[i - 1]).Length()));
      controlPoints.push_back(p[i]);
      controlPoints.push_back(p[i] + tangent * (scale * (p[i + 1] - p[i]).Length()));
    }
  }
}

Vector3 BezierPath::CalculateBezierPoint(int curve, float t) const {
  const size_t k = static_cast<size_t>(curve) * 3;
  const Vector3 &q0 = controlPoints[k], &q1 = controlPoints[k + 1], &q2 = controlPoints[k + 2], &q3 = controlPoints[k + 3];
  const float u = 1 - t;
  return q0 * (u * u * u) + q1 * (3 * u * u * t) + q2 * (3 * u * t * t) + q3 * (t * t * t);
}

// Returns how many points it inserted from index `at` on; the caller needs that to place what
// follows.
int BezierPath::Subdivide(int curve, float t0, float t1, std::vector<Vector3>& points, int at) const {
  const Vector3 left = CalculateBezierPoint(curve, t0), right = CalculateBezierPoint(curve, t1);
  const Vector3 d = left - right;
  if (Dot(d, d) < MINIMUM_SQR_DISTANCE) return 0;
  const float tm = (t0 + t1) / 2;
  const Vector3 mid = CalculateBezierPoint(curve, tm);
  const Vector3 dl = Unit(left - mid), dr = Unit(right - mid);
  // A dot product of -1 means both halves lie in line; above -0.99, a bend of more than about 8
  // degrees, the span is split. The first split, at t = 0.5, is forced, because an S-shaped curve
  // can have its middle right on the chord.
  if (Dot(dl, dr) > DIVISION_THRESHOLD || std::fabs(tm - 0.5f) < 0.0001f) {
    int k = Subdivide(curve, t0, tm, points, at);
    points.insert(points.begin() + at + k, mid);
    ++k;
    k += Subdivide(curve, tm, t1, points, at + k);
    return k;
  }
  return 0;
}

void BezierPath::AppendCurvePoints(int curve, std::vector<Vector3>& out, bool dropFirst) const {
  std::vector<Vector3> points{CalculateBezierPoint(curve, 0), CalculateBezierPoint(curve, 1)};
  Subdivide(curve, 0, 1, points, 1);
  out.insert(out.end(), points.begin() + (dropFirst ? 1 : 0), points.end());
}

std::vector<Vector3> BezierPath::GetDrawingPoints2() const {
  std::vector<Vector3> result;
  for (int c = 0; c < curveCount(); ++c) AppendCurvePoints(c, result, c > 0);
  return result;
}
