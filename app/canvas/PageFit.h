// Where a page of a given shape lies when it is fitted, whole and centred, inside a box: the rule
// the outline, a restored artwork and the drawing area itself all follow, so lines and paint
// always coincide.
#pragma once

#include "engine/core/Math.h"

namespace pagefit {

// The largest rectangle of the page's proportions (pageW × pageH) inside `box`, centred. A box
// within a unit of those proportions already is returned as it is, so a screen made for the page
// keeps its exact size.
inline cb::Rect FitInside(float pageW, float pageH, cb::Rect box) {
  if (pageW <= 0 || pageH <= 0 || box.width <= 0 || box.height <= 0) return box;
  float w = box.width, h = box.height;
  if (w * pageH > h * pageW) w = h * pageW / pageH;
  else h = w * pageH / pageW;
  if (box.width - w < 1) w = box.width;
  if (box.height - h < 1) h = box.height;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// A side shorter than this cannot be coloured with a finger: the page neither opens nor stores.
inline constexpr float kSmallestSide = 64;

}  // namespace pagefit
