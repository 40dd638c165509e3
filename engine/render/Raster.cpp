// Span rasterisation: triangles by their edges crossing each row's pixel centre, rectangles
// directly. Texture coordinates and colours are affine over a triangle.
#include "engine/render/Raster.h"

#include "engine/render/Blend.h"

namespace cb {

// Turns triangles and rectangles into rows of shaded pixels blended into a render target.
// RasterTriangleList sends a list that forms a plain rectangle to RasterRect and otherwise draws
// triangle by triangle; both ways end in ShadeRow, which runs the shader span by span. A pixel
// belongs to a shape when its centre does, with the lower edge included and the upper one not. The
// same rounding, ceil(edge - 0.5), serves clips, rows and columns, so shapes that share an edge
// neither overlap nor leave a gap.
RasterTarget MakeRasterTarget(RenderTexture& target, Shader& shader, BlendMode blend, const Rect* clip) {
  RasterTarget rt{&target, &shader, blend, 0, 0, target.width(), target.height()};
  if (clip) {
    // The clip can only narrow the target's bounds. An edge at 10.5 gives pixel 10, whose centre
    // lies on it; 10.6 gives 11. A clip wholly outside leaves an empty range, which draws nothing.
    rt.clipX0 = std::max(rt.clipX0, static_cast<int>(std::ceil(clip->x - 0.5f)));
    rt.clipY0 = std::max(rt.clipY0, static_cast<int>(std::ceil(clip->y - 0.5f)));
    rt.clipX1 = std::min(rt.clipX1, static_cast<int>(std::ceil(clip->xMax() - 0.5f)));
    rt.clipY1 = std::min(rt.clipY1, static_cast<int>(std::ceil(clip->yMax() - 0.5f)));
  }
  return rt;
}

namespace {

// Shades and blends target pixels [x0, x1) of row y, in pieces no longer than a span may be.
inline void ShadeRow(const RasterTarget& rt, int y, int x0, int x1, float u, float v, float du, float dv, Color tint,
                     const Span::Rows* rows = nullptr) {
  SpanBuffer out;
  Color32* row = rt.target->row(y);
  Span s;
  s.y = y;
  s.du = du;
  s.dv = dv;
  s.tint = tint;
  s.out = out;
  s.blend = rt.blend;
  // The shader learns of the rectangle's other rows only when one span covers the full width; a
  // row cut into pieces goes without.
  s.rows = x1 - x0 <= kMaxSpanLength ? rows : nullptr;
  for (int x = x0; x < x1; x += kMaxSpanLength) {
    const int n = std::min(kMaxSpanLength, x1 - x);
    // Only the window is written; a piece that reaches past it is still shaded whole.
    const int w0 = std::max(x, rt.windowX0), w1 = std::min(x + n, rt.windowX1);
    if (w0 >= w1) continue;
    const bool whole = w0 == x && w1 == x + n;
    const float k = static_cast<float>(x - x0);
    s.x = x;
    s.count = n;
    s.u = u + du * k;
    s.v = v + dv * k;
    s.dest = row + x;
    // The same Span serves every piece, so what the shader set for the last one has to be reset.
    s.ready = nullptr;
    // Offered only for a piece wholly inside the window, as a shader writing there fills the full
    // count.
    s.target = whole ? row + x : nullptr;
    s.blended = false;
    rt.shader->ShadeSpan(s);
    // The shader has already put its result into the target; blending again would apply it twice.
    if (s.blended) [[unlikely]]
      continue;
    // Shaded pixels count from the piece's start, not the window's: with x = 0 and w0 = 10, the
    // first one used is number 10.
    const Color32* shaded = s.ready ? s.ready : out.data();
    BlendRow(row + w0, shaded + (w0 - x), w1 - w0, rt.blend);
  }
}

}  // namespace

void RasterTriangle(const RasterTarget& rt, const Vector2 p[3], const Vector2 uv[3], const Color c[3]) {
  const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  const double e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
  const double det = e1x * e2y - e2x * e1y;
  // det is twice the signed area. Near zero the gradients would blow up; a negative one is fine,
  // since dividing by it makes either winding work.
  if (std::fabs(det) < 1e-9) return;
  // Gradients of an attribute a over the plane: da/dx, da/dy.
  auto grad = [&](double a0, double a1, double a2, double& gx, double& gy) {
    // Solves the two edge equations for the slope. For corners (0,0), (4,0), (0,2) with a = 0, 1,
    // 0, det is 8 and gx = (1 · 2 - 0) / 8 = 0.25 a pixel.
    gx = ((a1 - a0) * e2y - (a2 - a0) * e1y) / det;
    gy = ((a2 - a0) * e1x - (a1 - a0) * e2x) / det;
  };
  double dudx, dudy, dvdx, dvdy;
  grad(uv[0].x, uv[1].x, uv[2].x, dudx, dudy);
  grad(uv[0].y, uv[1].y, uv[2].y, dvdx, dvdy);
  const bool flat = c[0] == c[1] && c[1] == c[2];
  double cg[4][2] = {};
  if (!flat) {
    grad(c[0].r, c[1].r, c[2].r, cg[0][0], cg[0][1]);
    grad(c[0].g, c[1].g, c[2].g, cg[1][0], cg[1][1]);
    grad(c[0].b, c[1].b, c[2].b, cg[2][0], cg[2][1]);
    grad(c[0].a, c[1].a, c[2].a, cg[3][0], cg[3][1]);
  }

  const float ymin = std::min({p[0].y, p[1].y, p[2].y}), ymax = std::max({p[0].y, p[1].y, p[2].y});
  // From 1.2 to 3.5 this gives rows 1 and 2; row 3 has its centre on the upper edge and is left
  // out.
  const int yStart = std::max(rt.clipY0, static_cast<int>(std::ceil(ymin - 0.5f)));
  const int yEnd = std::min(rt.clipY1, static_cast<int>(std::ceil(ymax - 0.5f)));
  // Edges ordered bottom to top so that a shared edge gives both triangles the same crossings.
  Vector2 ea[3], eb[3];
  for (int i = 0; i < 3; ++i) {
    Vector2 a = p[i], b = p[(i + 1) % 3];
    if (a.y > b.y) std::swap(a, b);
    ea[i] = a;
    eb[i] = b;
  }
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = y + 0.5f;
    // Starts inside out, so a row that no edge crosses is recognised by xl > xr.
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < 3; ++i) {
      // Level edges are skipped, which also avoids a division by zero. A corner exactly at the
      // row's centre counts for the edge that starts there, not the one that ends there.
      if (ea[i].y == eb[i].y || yc < ea[i].y || yc >= eb[i].y) continue;
      const float x = ea[i].x + (yc - ea[i].y) * (eb[i].x - ea[i].x) / (eb[i].y - ea[i].y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (xl > xr) continue;
    const int x0 = std::max(rt.clipX0, static_cast<int>(std::ceil(xl - 0.5f)));
    const int x1 = std::min(rt.clipX1, static_cast<int>(std::ceil(xr - 0.5f)));
    if (x0 >= x1) continue;
    // Measured from p[0] to the centre of the first pixel left after clipping, so a clip does not
    // shift the texture.
    const double dx = x0 + 0.5 - p[0].x, dy = yc - p[0].y;
    const float u = static_cast<float>(uv[0].x + dudx * dx + dudy * dy);
    const float v = static_cast<float>(uv[0].y + dvdx * dx + dvdy * dy);
    Color tint = c[0];
    if (!flat) {
      // A row gets a single tint, taken near its middle: colours that differ along x change from
      // row to row but not within one.
      const double mx = dx + (x1 - x0) * 0.5;
      tint = {static_cast<float>(c[0].r + cg[0][0] * mx + cg[0][1] * dy),
              static_cast<float>(c[0].g + cg[1][0] * mx + cg[1][1] * dy),
              static_cast<float>(c[0].b + cg[2][0] * mx + cg[2][1] * dy),
              static_cast<float>(c[0].a + cg[3][0] * mx + cg[3][1] * dy)};
    }
    ShadeRow(rt, y, x0, x1, u, v, static_cast<float>(dudx), static_cast<float>(dvdx), tint);
  }
}

// The integer bounds say which pixels to fill; rx, ry, rw and rh are the unrounded rectangle that
// the texture is laid over. With rx = 10.25, rw = 4 and u from 0 to 1, pixel 10 reads u = 0.25 ·
// 0.25 = 0.0625.
void RasterRect(const RasterTarget& rt, int x0, int y0, int x1, int y1, float rx, float ry, float rw, float rh,
                Vector2 uvMin, Vector2 uvMax, Color tint) {
  x0 = std::max(x0, rt.clipX0);
  y0 = std::max(y0, rt.clipY0);
  x1 = std::min(x1, rt.clipX1);
  y1 = std::min(y1, rt.clipY1);
  if (x0 >= x1 || y0 >= y1 || rw == 0 || rh == 0) return;
  const float du = (uvMax.x - uvMin.x) / rw, dv = (uvMax.y - uvMin.y) / rh;
  const float u = uvMin.x + (x0 + 0.5f - rx) * du;
  // Holds the terms of the v formula below, so that a shader can work out v for other rows.
  const Span::Rows rows{y0, y1, uvMin.y, ry, dv};
  for (int y = y0; y < y1; ++y) {
    const float v = uvMin.y + (y + 0.5f - ry) * dv;
    ShadeRow(rt, y, x0, x1, u, v, du, 0, tint, &rows);
  }
}

namespace {

// True (and the rectangle's pixel bounds and corner uvs) when the triangles exactly tile an
// axis-aligned rectangle whose uvs change along x and y only, all in one colour.
bool AsRect(const Vector2* p, const Vector2* uv, const Color* c, size_t n, const uint32_t* tri, size_t m,
            Rect& rect, Vector2& uvMin, Vector2& uvMax, Color& tint) {
  if (m < 6 || m > 12 || m % 3 != 0) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < m; ++i) {
    // A bad index only rules out the shortcut; the triangle loop then drops just the triangle that
    // has it.
    if (tri[i] >= n) return false;
    const Vector2 q = p[tri[i]];
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
  tint = c ? c[tri[0]] : Color::White();
  double area = 0;
  double ux = 0, uy = 0, vx = 0, vy = 0;
  for (size_t t = 0; t < m; t += 3) {
    const Vector2 a = p[tri[t]], b = p[tri[t + 1]], d = p[tri[t + 2]];
    for (int k = 0; k < 3; ++k) {
      const Vector2 q = p[tri[t + k]];
      // Compared exactly: the bounds were copied from these same points, so a corner of the box
      // matches to the bit.
      if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
      if (c && !(c[tri[t + k]] == tint)) return false;
    }
    const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = d.x - a.x, e2y = d.y - a.y;
    const double det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < 1e-9) return false;
    area += std::fabs(det) * 0.5;
    const Vector2 ua = uv[tri[t]], ub = uv[tri[t + 1]], ud = uv[tri[t + 2]];
    const double gux = ((ub.x - ua.x) * e2y - (ud.x - ua.x) * e1y) / det;
    const double guy = ((ud.x - ua.x) * e1x - (ub.x - ua.x) * e2x) / det;
    const double gvx = ((ub.y - ua.y) * e2y - (ud.y - ua.y) * e1y) / det;
    const double gvy = ((ud.y - ua.y) * e1x - (ub.y - ua.y) * e2x) / det;
    if (t == 0) {
      ux = gux; uy = guy; vx = gvx; vy = gvy;
    } else if (std::fabs(ux - gux) > 1e-7 || std::fabs(uy - guy) > 1e-7 || std::fabs(vx - gvx) > 1e-7 ||
               std::fabs(vy - gvy) > 1e-7) {
      return false;
    }
    // u may not change with y, nor v with x. A texture turned by 90° is therefore drawn as
    // triangles.
    if (std::fabs(guy) > 1e-9 || std::fabs(gvx) > 1e-9) return false;
  }
  const double rectArea = static_cast<double>(x1 - x0) * (y1 - y0);
  // Each triangle that gets here covers half the box, so two add up to it, while three give 1.5
  // times its area and are refused.
  if (std::fabs(area - rectArea) > 1e-3 * rectArea) return false;
  const Vector2 a = p[tri[0]], ua = uv[tri[0]];
  rect = {x0, y0, x1 - x0, y1 - y0};
  // Follows the slopes from the first vertex to the box's corners, whichever corner it is: at x =
  // 4 with u = 1 and ux = 0.25, x0 = 0 gets u = 0.
  uvMin = {static_cast<float>(ua.x + ux * (x0 - a.x)), static_cast<float>(ua.y + vy * (y0 - a.y))};
  uvMax = {static_cast<float>(ua.x + ux * (x1 - a.x)), static_cast<float>(ua.y + vy * (y1 - a.y))};
  return true;
}

}  // namespace

void RasterTriangleList(const RasterTarget& rt, const Vector2* points, const Vector2* uvs, const Color* colors,
                        size_t vertexCount, const uint32_t* triangles, size_t indexCount) {
  Rect r;
  Vector2 uvMin, uvMax;
  Color tint;
  if (uvs && AsRect(points, uvs, colors, vertexCount, triangles, indexCount, r, uvMin, uvMax, tint)) {
    // Rounded as RasterTriangle rounds its edges, so the shortcut fills the same pixels.
    RasterRect(rt, static_cast<int>(std::ceil(r.x - 0.5f)), static_cast<int>(std::ceil(r.y - 0.5f)),
               static_cast<int>(std::ceil(r.xMax() - 0.5f)), static_cast<int>(std::ceil(r.yMax() - 0.5f)), r.x, r.y,
               r.width, r.height, uvMin, uvMax, tint);
    return;
  }
  // One or two indexes left over at the end are ignored: 8 indexes draw two triangles.
  for (size_t i = 0; i + 2 < indexCount; i += 3) {
    Vector2 p[3], uv[3];
    Color col[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t idx = triangles[i + k];
      if (idx >= vertexCount) {
        ok = false;
        break;
      }
      p[k] = points[idx];
      uv[k] = uvs ? uvs[idx] : Vector2{};
      col[k] = colors ? colors[idx] : Color::White();
    }
    if (ok) RasterTriangle(rt, p, uv, col);
  }
}

}  // namespace cb
