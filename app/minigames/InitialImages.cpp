/*
 * Prepares the shapes of a picture once each time StarNow is raised, or at once when Run is called
 * directly.
 */
#include "app/minigames/InitialImages.h"

#include <charconv>

#include "app/minigames/ShapeControlle.h"
#include "engine/render/SpriteRenderer.h"

void InitialImages::Update() {
  if (!StarNow) return;
  StarNow = false;
  Run();
}

void InitialImages::Run() {
  if (!parent) return;
  for (const auto& container : parent->children()) {
    if (container->childCount() < 2) continue;  // the outline drawn over the shapes, not a shape
    const std::string& label = container->child(0)->name;
    int id = 0;
    const size_t cut = label.find('_');
    // The digits must fill everything before the underscore: "12_a" gives 12, while "1x_a" stops
    // early and is skipped. Without an underscore the range is empty and the parse fails.
    auto [end, ec] = std::from_chars(label.data(), label.data() + (cut == std::string::npos ? 0 : cut), id);
    if (cut == std::string::npos || ec != std::errc() || end != label.data() + cut) {
      engine().log.Info("Colour by numbers: skipped the shape " + container->name + ": its label has no number");
      continue;
    }
    cb::GameObject* shapeObject = container->child(1);
    auto* sprite = shapeObject->GetComponent<cb::SpriteRenderer>();
    if (!sprite) continue;
    sprite->color = {1, 1, 1, 0};
    auto* shape = shapeObject->GetComponent<ShapeControlle>();
    // A component already there is reused, so running again renumbers the shape without adding a
    // second one.
    if (!shape) shape = shapeObject->AddComponent<ShapeControlle>();
    shape->ID = id;
    if (effect) sprite->material = effect();
  }
}
