// The region finder: a scan-line flood fill over the pixel copy of the outline. A pixel is a
// wall only when its red, green and blue are all darker than the threshold; regions are
// 4-connected; the search uses an explicit stack, never recursion.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class FloodFill {
 public:
  struct FloodFillRange {
    int StartX = 0;
    int EndX = 0;
    int Y = 0;
  };

  // `colors`: the outline's pixels (read only here; missing ones count as walls).
  FloodFill(std::span<const cb::Color32> colors, cb::Vector2Int size, float tollerance, cb::Color fill);

  // The region around `position` (the seed pixel, truncated) as a W·H mask: opaque white for
  // region pixels, transparent black elsewhere. A new array each call.
  std::vector<cb::Color32> FillMask(cb::Vector2 position);
  // The same region written straight into `out` as a mask of one byte a pixel (255 in the
  // region, 0 elsewhere), with no array of its own. Only rows [clearFrom, clearTo) are cleared
  // first: the caller knows the rest holds no earlier mask. Afterwards rows
  // [writtenFrom, writtenTo) hold the whole region.
  void FillMaskInto(cb::Vector2 position, uint8_t* out, int clearFrom, int clearTo);
  int writtenFrom = 0, writtenTo = 0;

  // One run of row y grown left and right from x, taken and pushed; returns its right end.
  int LinearFill(int x, int y);
  // Pixel i of the source is light (part of a region).
  bool CheckPixel(int i) const { return walls_[i] == 0; }

  cb::Vector2Int TextureDimensions;
  // 1 for a pixel the search may not take: already taken, or a wall. Starting from the walls
  // lets every step ask one question instead of two.
  std::vector<uint8_t> boolPixels;
  std::vector<FloodFillRange> ranges;
  std::vector<cb::Color32> results;
  float Tollerance;
  cb::Color fillColor;

 private:
  // The light test of every source pixel, worked out once (the outline never changes while a
  // picture is coloured): 1 for walls, the starting state of boolPixels.
  std::vector<uint8_t> walls_;
  void Search(cb::Vector2 position);
  // Where the search in progress writes its mask: pixels or bytes.
  cb::Color32* out_ = nullptr;
  uint8_t* outBytes_ = nullptr;
  cb::Color32 fill32_;
  bool fillIsUniform_ = true;
};
