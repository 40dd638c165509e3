/*
 * Parses the level list into exactly kShadowLevels entries, each read by ReadLevel and then tested
 * by CheckLevel. A level's position is its identity, so a rejected one stays in place as an empty
 * entry instead of closing the gap. Read errors arrive as JSON exceptions and rule breaches as
 * text, and both end as one log line.
 */
#include "app/minigames/ShadowData.h"

#include <nlohmann/json.hpp>

namespace {

cb::Vector2 ReadPoint(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

ShadowLevel ReadLevel(const nlohmann::json& j) {
  ShadowLevel level;
  level.icon = j.value("icon", std::string());
  for (const auto& p : j.at("pieces")) {
    ShadowPiece piece;
    piece.picture = p.at("picture").get<std::string>();
    // A missing shadow is read as empty, which CheckLevel then rejects by piece number.
    piece.shadow = p.value("shadow", std::string());
    piece.shadowAt = ReadPoint(p.at("shadowAt"));
    piece.trayAt = ReadPoint(p.at("trayAt"));
    // Without wide positions, the ordinary ones serve both layouts.
    piece.shadowAtWide = p.contains("shadowAtWide") ? ReadPoint(p["shadowAtWide"]) : piece.shadowAt;
    piece.trayAtWide = p.contains("trayAtWide") ? ReadPoint(p["trayAtWide"]) : piece.trayAt;
    // Keeps the struct's default when no size is given.
    piece.size = p.value("size", piece.size);
    level.pieces.push_back(std::move(piece));
  }
  return level;
}

}  // namespace

std::string CheckLevel(const ShadowLevel& level) {
  if (level.pieces.empty()) return "no pieces";
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const ShadowPiece& p = level.pieces[i];
    if (p.picture.empty()) return "piece " + std::to_string(i) + " has no picture";
    if (p.shadow.empty()) return "piece " + std::to_string(i) + " has no shadow";
    if (p.size <= 0) return "piece " + std::to_string(i) + " has no size";
  }
  return {};
}

std::vector<ShadowLevel> ParseShadowLevels(const std::string& json, cb::Log& log) {
  std::vector<ShadowLevel> out(kShadowLevels);
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.contains("levels") || !root["levels"].is_array()) {
    log.Info("Match the shadow: the level list is not readable");
    return out;
  }
  const auto& levels = root["levels"];
  // Entries past the tenth are ignored; a bad third level leaves out[2] empty and the fourth still
  // lands in out[3].
  for (int n = 0; n < kShadowLevels; ++n) {
    if (n >= static_cast<int>(levels.size())) {
      log.Info("Match the shadow: skipped level " + std::to_string(n + 1) + ": missing");
      continue;
    }
    ShadowLevel level;
    std::string problem;
    try {
      level = ReadLevel(levels[n]);
      problem = CheckLevel(level);
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
    }
    if (problem.empty())
      out[n] = std::move(level);
    else
      log.Info("Match the shadow: skipped level " + std::to_string(n + 1) + ": " + problem);
  }
  return out;
}
