// The colour-by-numbers pictures as the content describes them (content/Numbers/pictures.json):
// for each picture its palette and its shapes, each a polygon with its number and where its
// number label sits. The same polygon makes the shape's picture and its tap outline.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

struct NumberShape {
  int number = 0;                     // 1 to the palette's length
  std::vector<cb::Vector2> points;    // page pixels, y up, around the outline
  cb::Vector2 label;                  // page pixels
};

struct NumberPicture {
  std::string name;
  std::string icon;      // content path of the list button's picture
  std::string outline;   // content path of the outline drawn over the shapes
  cb::Vector2 size;      // page pixels the polygons are laid out in
  std::vector<cb::Color> colors;
  std::vector<NumberShape> shapes;
};

// Why a picture cannot be played, or empty when it can: every shape's number within the
// palette, every number with a shape, every outline of at least three points.
std::string CheckPicture(const NumberPicture& picture);

// The playable pictures of the JSON text; a picture that is incomplete or malformed is left out
// with a log line, so the others still play.
std::vector<NumberPicture> ParseNumberPictures(const std::string& json, cb::Log& log);
