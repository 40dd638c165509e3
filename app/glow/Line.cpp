/*
 * Collects the points of one line and keeps its renderer in step. UpdateLine filters out small
 * moves, SetPoint stores the point, and BezierInterpolate rebuilds the smoothed points, reusing
 * the unchanged front part when just one point was added. The scale given to a call is stored
 * last, so it shapes the curves from the next point on.
 */
#include "app/glow/Line.h"

#include "app/glow/BezierPath.h"

void Line::UpdateLine(cb::Vector3 mousePos, bool addPoint, bool useBezier, float Scale) {
  if (!hasPoints) {
    hasPoints = true;
    points.clear();
    SetPoint(mousePos, addPoint, useBezier);
    SetPoint(mousePos, addPoint, useBezier);
    return;
  }
  const cb::Vector3 last = points.empty() ? mousePos : points.back();
  const float dx = last.x - mousePos.x, dy = last.y - mousePos.y;
  if (std::sqrt(dx * dx + dy * dy) > 0.1f) SetPoint(mousePos, addPoint, useBezier);
  m_Scale = Scale;
}

void Line::SetPoint(cb::Vector3 point, bool addPoint, bool useBezier) {
  if (addPoint) points.push_back(point);
  if (useBezier) {
    BezierInterpolate();
    return;
  }
  if (!lineRenderer) return;
  lineRenderer->SetPositionCount(static_cast<int>(points.size()));
  lineRenderer->SetPosition(lineRenderer->positionCount() - 1, point);
}

void Line::BezierInterpolate() {
  BezierPath path;
  path.Interpolate(points, m_Scale);
  const int curves = path.curveCount();
  // Curves before the last two keep their points when the path only grew by one point.
  const bool grew = builtScale_ == m_Scale && builtFor_ + 1 == points.size() && builtFor_ >= 2;
  int from = 0;
  // A new point turns the former end into an inner point and changes its handles: going from 5 to
  // 6 points, curve 3 is remade, curve 4 is new, and 0 to 2 stay.
  if (grew) from = std::max(0, curves - 2);
  if (from > 0 && static_cast<size_t>(from) < curveStarts_.size()) {
    bezierDrawingPoints.resize(curveStarts_[static_cast<size_t>(from)] + 1);  // keep the shared end point
    curveStarts_.resize(static_cast<size_t>(from));
  } else {
    from = 0;
    bezierDrawingPoints.clear();
    curveStarts_.clear();
  }
  for (int c = from; c < curves; ++c) {
    // size() - 1 is the end point shared with the previous curve, which AppendCurvePoints is told
    // not to add again.
    curveStarts_.push_back(c == 0 ? 0 : bezierDrawingPoints.size() - 1);
    path.AppendCurvePoints(c, bezierDrawingPoints, c > 0);
  }
  builtScale_ = m_Scale;
  builtFor_ = points.size();
  if (lineRenderer) lineRenderer->SetPositions(bezierDrawingPoints);
}
