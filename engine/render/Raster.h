// The rasteriser behind every draw of the renderer: convex polygons (triangles and quads) in
// target pixels cut into row spans, shaded a span at a time and blended into the target.
// Pixel centres at (x + 0.5, y + 0.5); a pixel belongs to a polygon when its centre lies inside,
// left and bottom edges included, so triangles sharing an edge never cover a pixel twice.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace cb {

struct RasterTarget {
  RenderTexture* target = nullptr;
  Shader* shader = nullptr;  // already bound
  BlendMode blend = BlendMode::Alpha;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // pixel bounds, exclusive max
  // The columns [windowX0, windowX1) written when only part of the target is drawn again. A row
  // is shaded in the same pieces as when it is drawn whole (so a shader that steps its texture
  // coordinates along the row gives the very same pixels) and only the window is kept.
  int windowX0 = INT32_MIN, windowX1 = INT32_MAX;
};

// The clip bounds of `target` limited by an optional rectangle in target pixels.
RasterTarget MakeRasterTarget(RenderTexture& target, Shader& shader, BlendMode blend, const Rect* clip);

// One triangle with per-vertex uvs and colours.
void RasterTriangle(const RasterTarget& rt, const Vector2 p[3], const Vector2 uv[3], const Color c[3]);

// Runs the shader over the pixel rectangle [x0, x1) × [y0, y1) with uv mapped so that the
// rectangle (rx, ry, rw, rh) in pixels spans 0..1 — the fast path of unrotated quads and passes.
void RasterRect(const RasterTarget& rt, int x0, int y0, int x1, int y1, float rx, float ry, float rw, float rh,
                Vector2 uvMin, Vector2 uvMax, Color tint);

// Draws a triangle list (points in target pixels), taking the rectangle path when the whole
// list is one axis-aligned rectangle with axis-aligned texture coordinates (a sprite or a dab).
void RasterTriangleList(const RasterTarget& rt, const Vector2* points, const Vector2* uvs, const Color* colors,
                        size_t vertexCount, const uint32_t* triangles, size_t indexCount);

}  // namespace cb
