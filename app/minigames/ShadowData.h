// The match-the-shadow levels as the content describes them (content/Shadow/levels.json): for
// each level its pieces, each with its picture, its shadow picture, where the shadow lies and
// where the piece waits in the tray (fractions of the level panel, x right, y up).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

struct ShadowPiece {
  std::string picture;
  std::string shadow;
  cb::Vector2 shadowAt;
  cb::Vector2 trayAt;
  // The same on a screen wider than tall.
  cb::Vector2 shadowAtWide;
  cb::Vector2 trayAtWide;
  float size = 230;  // canvas units of the longer side
};

struct ShadowLevel {
  std::string icon;  // the level button's picture
  std::vector<ShadowPiece> pieces;
};

// The game holds exactly ten levels.
constexpr int kShadowLevels = 10;

// Why a level cannot be played, or empty when it can.
std::string CheckLevel(const ShadowLevel& level);

// Ten entries, one a level in order; a level whose data is incomplete or malformed is left
// empty with a log line (its button stays hidden), so the others still play.
std::vector<ShadowLevel> ParseShadowLevels(const std::string& json, cb::Log& log);
