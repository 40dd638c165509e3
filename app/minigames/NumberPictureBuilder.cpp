#include "app/minigames/NumberPictureBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/minigames/InitialImages.h"
#include "app/minigames/ShapeControlle.h"
#include "app/minigames/ShapeShader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PolygonCollider2D.h"

namespace {

constexpr int kLabelSide = 96;

// The number in dark ink with a white rim, readable over any colour and over the outline.
cb::TexturePtr NumberLabel(const cb::FontPtr& font, int k) {
  auto texture = std::make_shared<cb::RenderTexture>(kLabelSide, kLabelSide, "Number " + std::to_string(k));
  texture->Fill({});
  // Without a font the label stays blank but is still a texture, so the caller needs no special
  // case.
  if (!font) return texture;
  const std::string text = std::to_string(k);
  const float size = 64;
  // Eight white copies, shifted by 4 pixels, form the rim; the centre is skipped because the dark
  // number goes there last, on top.
  for (int dy = -4; dy <= 4; dy += 4)
    for (int dx = -4; dx <= 4; dx += 4)
      if (dx || dy)
        font->Draw(*texture, text, size, cb::Color::White(),
                   {static_cast<float>(dx), static_cast<float>(dy), kLabelSide, kLabelSide},
                   cb::TextAlign::MiddleCenter);
  font->Draw(*texture, text, size, {0.2f, 0.2f, 0.25f, 1}, {0, 0, kLabelSide, kLabelSide},
             cb::TextAlign::MiddleCenter);
  return texture;
}

}  // namespace

namespace {

// Even-odd spans of a polygon on the horizontal line y, as sorted crossing x values.
void Crossings(const std::vector<cb::Vector2>& points, float y, std::vector<float>& out) {
  out.clear();
  // Starting j at the last point adds the edge that closes the polygon.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    cb::Vector2 a = points[i], b = points[j];
    // An edge counts when just one of its ends is above y, so a corner where the outline passes
    // through the line is counted once, and a level edge never reaches the division. From (0, 0)
    // to (10, 20) at y = 5 the crossing is 5 * 10 / 20 = 2.5.
    if ((a.y > y) != (b.y > y)) out.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(out.begin(), out.end());
}

}  // namespace

namespace {

// The lower-left whole pixel of a shape's bounds, where its picture starts.
cb::Vector2 ShapeOrigin(const std::vector<cb::Vector2>& points) {
  float x0 = 1e30f, y0 = 1e30f;
  for (cb::Vector2 p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
  }
  return {std::floor(x0), std::floor(y0)};
}

}  // namespace

void ShownSprite::OnEnable() {
  if (auto* sprite = gameObject().GetComponent<cb::SpriteRenderer>(); sprite && !sprite->sprite && make)
    sprite->sprite = make();
}

void ShownSprite::OnDisable() {
  if (auto* sprite = gameObject().GetComponent<cb::SpriteRenderer>()) sprite->sprite.reset();
}

cb::TexturePtr RasterShape(const std::vector<cb::Vector2>& points, cb::Color color, cb::Vector2& origin,
                           const std::vector<const std::vector<cb::Vector2>*>& covers) {
  float x1 = -1e30f, y1 = -1e30f;
  for (cb::Vector2 p : points) {
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  origin = ShapeOrigin(points);
  const int w = std::max(1, static_cast<int>(std::ceil(x1) - origin.x));
  const int h = std::max(1, static_cast<int>(std::ceil(y1) - origin.y));
  auto texture = std::make_shared<cb::Texture>(w, h, "Shape");
  const cb::Color32 fill = cb::Color32::From({color.r, color.g, color.b, 1});
  std::vector<float> crossings;
  auto spans = [&](const std::vector<cb::Vector2>& poly, int y, cb::Color32 value) {
    // The row's centre line, the same even-odd rule the collider uses.
    Crossings(poly, origin.y + y + 0.5f, crossings);
    cb::Color32* row = texture->row(y);
    for (size_t c = 0; c + 1 < crossings.size(); c += 2) {
      const int from = std::clamp(static_cast<int>(std::lround(crossings[c] - origin.x)), 0, w);
      const int to = std::clamp(static_cast<int>(std::lround(crossings[c + 1] - origin.x)), 0, w);
      std::fill(row + from, row + to, value);
    }
  };
  for (int y = 0; y < h; ++y) {
    spans(points, y, fill);
    // What later shapes lie over is theirs: left clear, so a waiting shape on top shows nothing.
    for (const auto* cover : covers) spans(*cover, y, cb::Color32{});
  }
  return texture;
}

ImageInfo BuildNumberPicture(cb::Engine& engine, cb::GameObject* gamePlayParent, int index,
                             const NumberPicture& picture, const cb::FontPtr& font,
                             const std::function<cb::TexturePtr(const std::string&)>& loadArt) {
  ImageInfo info;
  info.colors = picture.colors;
  cb::GameObject* root = engine.CreateObject("Picture_" + std::to_string(index), gamePlayParent);
  root->transform().localPosition = {-picture.size.x / 2 / kNumberPixelsPerUnit,
                                     -picture.size.y / 2 / kNumberPixelsPerUnit, 0};
  info.parent = root;
  // Hidden before its shapes exist, so none registers with the game until the picture is chosen.
  root->SetActive(false);

  std::map<int, cb::TexturePtr> labels;
  std::vector<cb::PolygonCollider2D*> colliders;
  std::map<int, int> counts;
  for (size_t i = 0; i < picture.shapes.size(); ++i) {
    const NumberShape& s = picture.shapes[i];
    const int j = counts[s.number]++;
    const std::string suffix = std::to_string(s.number) + "_" + std::to_string(j);
    cb::GameObject* container = engine.CreateObject("Part_" + suffix, root);

    cb::GameObject* label = engine.CreateObject(std::to_string(s.number) + "_Label", container);
    label->transform().localPosition = {s.label.x / kNumberPixelsPerUnit, s.label.y / kNumberPixelsPerUnit, 0};
    auto* labelSprite = label->AddComponent<cb::SpriteRenderer>();
    cb::TexturePtr& labelArt = labels[s.number];
    if (!labelArt) labelArt = NumberLabel(font, s.number);
    labelSprite->sprite = labelArt;
    labelSprite->pixelsPerUnit = kNumberPixelsPerUnit;
    labelSprite->sortingOrder = 2000 + static_cast<int>(i);

    cb::GameObject* shapeObject = engine.CreateObject("Shape_" + suffix, container);
    auto* sprite = shapeObject->AddComponent<cb::SpriteRenderer>();
    // Rastered when the picture is shown, from copies of its points and those of the shapes over it.
    std::vector<std::vector<cb::Vector2>> over;
    for (size_t later = i + 1; later < picture.shapes.size(); ++later) over.push_back(picture.shapes[later].points);
    const cb::Vector2 origin = ShapeOrigin(s.points);
    shapeObject->AddComponent<ShownSprite>()->make = [points = s.points, color = picture.colors[s.number - 1],
                                                     over = std::move(over)] {
      std::vector<const std::vector<cb::Vector2>*> covers;
      for (const auto& c : over) covers.push_back(&c);
      cb::Vector2 at;
      return RasterShape(points, color, at, covers);
    };
    sprite->pixelsPerUnit = kNumberPixelsPerUnit;
    sprite->pivot = {0, 0};
    // Later shapes lie over earlier ones (an eye on a head) and take the tap first.
    sprite->sortingOrder = static_cast<int>(i);
    shapeObject->transform().localPosition = {origin.x / kNumberPixelsPerUnit, origin.y / kNumberPixelsPerUnit, 0};
    auto* collider = shapeObject->AddComponent<cb::PolygonCollider2D>();
    collider->blockedByUi = true;
    for (cb::Vector2 p : s.points)
      collider->points.push_back({(p.x - origin.x) / kNumberPixelsPerUnit, (p.y - origin.y) / kNumberPixelsPerUnit});
    colliders.push_back(collider);
  }

  if (!picture.outline.empty()) {
    cb::GameObject* outline = engine.CreateObject("Outline", root);
    auto* sprite = outline->AddComponent<cb::SpriteRenderer>();
    if (loadArt) outline->AddComponent<ShownSprite>()->make = [loadArt, path = picture.outline] { return loadArt(path); };
    sprite->pixelsPerUnit = kNumberPixelsPerUnit;
    sprite->pivot = {0, 0};
    sprite->sortingOrder = 1000;
  }

  auto* setup = root->AddComponent<InitialImages>();
  setup->parent = root;
  setup->effect = CreateShapeMaterial;
  setup->Run();
  // Each shape learns which outlines lie over it (the ones built after it).
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (auto* shape = colliders[i]->gameObject().GetComponent<ShapeControlle>())
      shape->covers.assign(colliders.begin() + static_cast<long>(i) + 1, colliders.end());
  }
  return info;
}
