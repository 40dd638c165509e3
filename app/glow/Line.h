// One line of a glow stroke (the coloured glow line or its white core): the raw finger points,
// and the smoothed points handed to its line renderer.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"

class Line final : public cb::Component {
 public:
  cb::LineRenderer* lineRenderer = nullptr;
  // Empty until the first UpdateLine (a stroke always begins with two equal points).
  std::vector<cb::Vector3> points;
  bool hasPoints = false;
  std::vector<cb::Vector3> bezierDrawingPoints;
  float m_Scale = 0;

  void UpdateLine(cb::Vector3 mousePos, bool addPoint, bool useBezier, float Scale);
  void SetPoint(cb::Vector3 point, bool addPoint, bool useBezier);
  void BezierInterpolate();

 private:
  // Where each curve's drawing points start, and the scale they were made with: a new point
  // only reshapes the last two curves, so the rest are kept (same points as a full rebuild).
  std::vector<size_t> curveStarts_;
  float builtScale_ = 0;
  size_t builtFor_ = 0;
};
