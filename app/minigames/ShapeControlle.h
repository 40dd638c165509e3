// One shape of a colour-by-numbers picture: waiting (nothing drawn, its number label shown),
// selectable (its number is chosen: highlighted, its outline collider takes taps) or coloured
// (drawn in its own colours, label hidden). Its object is child 1 of a container whose child 0
// is the number label.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class SpriteRenderer;
class PolygonCollider2D;
}  // namespace cb

class ShapeControlle final : public cb::Component, public cb::IMouseDownHandler {
 public:
  cb::SpriteRenderer* sprite = nullptr;
  int ID = 0;
  bool Colored = false;
  cb::MaterialPtr mat;
  // The outlines of the shapes drawn over this one: a press there is theirs, even while they wait.
  std::vector<cb::PolygonCollider2D*> covers;

  void OnEnable() override;
  void Update() override;
  void OnMouseDown() override;

  void SelectShape(bool value);
  void ResetShape();

  cb::PolygonCollider2D* collider() const;
  bool selectable() const;

 private:
  void ShowLabel(bool value);
  bool PressIsCovered() const;
};
