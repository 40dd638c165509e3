/*
 * Turns the pointer events of a puzzle piece into calls on MatchShadowManager: a press asks it to
 * hold the piece, a drag moves the piece, and a release has the drop judged. The manager keeps the
 * record of which piece and finger are active, so drags and releases are checked against it first.
 * Awake must record the resting place and scale before the piece is moved, because wrong drops and
 * resets return to them.
 */
#include "app/minigames/Drag.h"

#include "app/minigames/MatchShadowManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

cb::Vector2 AnchoredAtScreen(const cb::RectTransform& rect, cb::Vector2 screen) {
  cb::GameObject* parentObject = rect.gameObject().parent();
  auto* parent = parentObject ? parentObject->GetComponent<cb::RectTransform>() : nullptr;
  cb::Vector2 local;
  if (!parent || !parent->ScreenPointToLocalPoint(screen, local)) return rect.anchoredPosition();
  const cb::Rect pr = parent->rect();
  // An anchored position is measured from the anchor, so the anchor's own place is subtracted. In
  // a parent spanning -540 to 540, an anchor of 0 lies at -540, and a finger at local x 100 gives
  // 640.
  const cb::Vector2 anchor{pr.x + rect.anchorMin().x * pr.width, pr.y + rect.anchorMin().y * pr.height};
  return local - anchor;
}

cb::RectTransform* Drag::rect() const { return gameObject().GetComponent<cb::RectTransform>(); }

void Drag::Awake() {
  if (!image) image = &gameObject();
  // Where the level's layout put the piece, the first time its panel shows.
  if (recorded_) return;
  recorded_ = true;
  if (auto* r = rect()) FirstPos = {r->anchoredPosition().x, r->anchoredPosition().y, 0};
  Firstscale = transform().localScale;
}

void Drag::CatchPointer(bool value) {
  if (auto* g = gameObject().GetComponent<cb::Graphic>()) g->raycastTarget = value;
}

void Drag::OnPointerDown(cb::PointerEventData& data) {
  MatchShadowManager* manager = MatchShadowManager::instance.get();
  // One piece at a time, held by one finger: a second finger neither takes it nor another piece.
  if (!manager || placed || manager->isDraging) return;
  manager->Hold(this, data.pointerId);
}

void Drag::OnDrag(cb::PointerEventData& data) {
  MatchShadowManager* manager = MatchShadowManager::instance.get();
  if (!manager || !manager->IsHolding(this, data.pointerId)) return;
  if (auto* r = rect()) r->SetAnchoredPosition(AnchoredAtScreen(*r, data.position));
}

void Drag::OnPointerUp(cb::PointerEventData& data) {
  MatchShadowManager* manager = MatchShadowManager::instance.get();
  if (!manager || !manager->IsHolding(this, data.pointerId)) return;
  manager->Release(this);
}

void Drag::ResetPiece() {
  engine().tweens.Kill(gameObject());
  if (auto* r = rect()) {
    // Moves are tweened on the rectangle itself, so they are stopped there too. One still running
    // would carry the piece away from the position set next.
    engine().tweens.Kill(*r);
    r->SetAnchoredPosition({FirstPos.x, FirstPos.y});
  }
  transform().localScale = Firstscale;
  placed = false;
  CatchPointer(true);
}
