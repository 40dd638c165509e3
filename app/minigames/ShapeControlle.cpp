/*
 * Runs one shape through its states: SelectShape switches the highlight and the collider together,
 * an accepted press colours the shape, and ResetShape returns it to waiting. The highlight flag
 * lives in the material as _SelectShape, not in a field. Colored locks the shape: SelectShape
 * leaves it alone until ResetShape clears the flag.
 */
#include "app/minigames/ShapeControlle.h"

#include "app/minigames/CBManager.h"
#include "app/shell/SoundManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PolygonCollider2D.h"

namespace {
constexpr cb::Color kTransparent{0, 0, 0, 0};
}

cb::PolygonCollider2D* ShapeControlle::collider() const { return gameObject().GetComponent<cb::PolygonCollider2D>(); }

bool ShapeControlle::selectable() const { return mat && mat->GetFloat("_SelectShape") > 0.5f; }

void ShapeControlle::OnEnable() {
  if (!sprite) sprite = gameObject().GetComponent<cb::SpriteRenderer>();
  if (!mat && sprite) mat = sprite->material;
  if (CBManager::instance) CBManager::instance->addShape(this);
  // Takes no taps until SelectShape(true) turns the collider on.
  if (auto* c = collider()) c->SetEnabled(false);
}

void ShapeControlle::Update() {
  // The highlight pulses with the app's clock.
  if (mat && !Colored && selectable()) mat->SetFloat("_Time", static_cast<float>(engine().time.time()));
}

void ShapeControlle::OnMouseDown() {
  CBManager* manager = CBManager::instance.get();
  if (!sprite || Colored || !manager || ID != manager->selectedID || PressIsCovered()) return;
  sprite->color = cb::Color::White();
  ShowLabel(false);
  // Set before manager->Initial(), so that the manager finds this shape already coloured.
  Colored = true;
  if (mat) mat->SetFloat("_SelectShape", 0);
  manager->Initial();
  if (auto* c = collider()) c->SetEnabled(false);
  PlaySound(SoundManager::Sound::CollectCoins);
}

bool ShapeControlle::PressIsCovered() const {
  CBManager* manager = CBManager::instance.get();
  cb::Input* input = cb::GetInput(engine());
  // With nothing to test against, the press counts as uncovered.
  if (covers.empty() || !manager || !manager->mainCamera || !input) return false;
  // The first touch stands for the press; the mouse is used only when there is none.
  const cb::Vector2 screen = input->touchCount() > 0 ? input->touches()[0].position : input->mousePosition();
  const cb::Vector2 world = manager->mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  for (const cb::PolygonCollider2D* cover : covers)
    if (cover && cover->OverlapPoint(world)) return true;
  return false;
}

void ShapeControlle::SelectShape(bool value) {
  if (Colored) return;
  if (mat) mat->SetFloat("_SelectShape", value ? 1.0f : 0.0f);
  // Selecting leaves the sprite's colour as it is; deselecting makes it transparent again.
  if (!value && sprite) sprite->color = kTransparent;
  if (auto* c = collider()) c->SetEnabled(value);
}

void ShapeControlle::ResetShape() {
  Colored = false;
  if (mat) mat->SetFloat("_SelectShape", 0);
  if (sprite) sprite->color = kTransparent;
  if (auto* c = collider()) c->SetEnabled(false);
  ShowLabel(true);
}

void ShapeControlle::ShowLabel(bool value) {
  cb::GameObject* container = gameObject().parent();
  // Child 0 is the label because the picture builder creates it before the shape.
  if (container && container->childCount() > 0) container->child(0)->SetActive(value);
}
