/*
 * Reads the picture list from JSON in three steps: ReadPicture copies one entry and throws on a
 * missing or mistyped field, CheckPicture tests the result against the rules of play, and
 * ParseNumberPictures keeps only the entries that pass both. A bad entry costs just itself, while
 * an unreadable list gives an empty result.
 */
#include "app/minigames/NumbersData.h"

#include <nlohmann/json.hpp>

namespace {

cb::Vector2 ReadPoint(const nlohmann::json& j) {
  return {j.at(0).get<float>(), j.at(1).get<float>()};
}

NumberPicture ReadPicture(const nlohmann::json& j) {
  NumberPicture p;
  p.name = j.at("name").get<std::string>();
  // Icon and outline may be left out; the fields read with at() throw instead.
  p.icon = j.value("icon", std::string());
  p.outline = j.value("outline", std::string());
  p.size = ReadPoint(j.at("size"));
  for (const auto& c : j.at("colors")) {
    // The content gives colours as 0 to 255; alpha is fixed at 1.
    p.colors.push_back({c.at(0).get<float>() / 255.0f, c.at(1).get<float>() / 255.0f,
                        c.at(2).get<float>() / 255.0f, 1});
  }
  for (const auto& s : j.at("shapes")) {
    NumberShape shape;
    shape.number = s.at("number").get<int>();
    for (const auto& pt : s.at("points")) shape.points.push_back(ReadPoint(pt));
    shape.label = ReadPoint(s.at("label"));
    p.shapes.push_back(std::move(shape));
  }
  return p;
}

}  // namespace

std::string CheckPicture(const NumberPicture& picture) {
  if (picture.colors.empty()) return "no colours";
  // One extra slot, so that numbers index it directly and slot 0 stays unused.
  std::vector<int> perNumber(picture.colors.size() + 1, 0);
  for (size_t i = 0; i < picture.shapes.size(); ++i) {
    const NumberShape& s = picture.shapes[i];
    if (s.number < 1 || s.number > static_cast<int>(picture.colors.size()))
      return "shape " + std::to_string(i) + " has number " + std::to_string(s.number) + " outside the palette";
    if (s.points.size() < 3) return "shape " + std::to_string(i) + " has no outline";
    ++perNumber[s.number];
  }
  for (size_t k = 1; k < perNumber.size(); ++k)
    if (perNumber[k] == 0) return "number " + std::to_string(k) + " has no shape";
  return {};
}

std::vector<NumberPicture> ParseNumberPictures(const std::string& json, cb::Log& log) {
  std::vector<NumberPicture> out;
  // With exceptions off, bad text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.contains("pictures") || !root["pictures"].is_array()) {
    log.Info("Colour by numbers: the picture list is not readable");
    return out;
  }
  int index = 0;
  for (const auto& j : root["pictures"]) {
    NumberPicture picture;
    std::string problem;
    // The name first, so that the log names a picture that fails later on.
    const std::string name = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    try {
      picture = ReadPicture(j);
      problem = CheckPicture(picture);
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
    }
    // Skipped entries leave no gap, so a picture's place in the result can be lower than its index
    // in the log.
    if (problem.empty()) {
      out.push_back(std::move(picture));
    } else {
      log.Info("Colour by numbers: skipped picture " + std::to_string(index) +
               (name.empty() ? "" : " (" + name + ")") + ": " + problem);
    }
    ++index;
  }
  return out;
}
