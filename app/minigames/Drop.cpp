/*
 * Marks a match when the finger holding a piece enters the shadow with the same id, and withdraws
 * it when that finger leaves; MatchShadowManager reads the mark on release.
 */
#include "app/minigames/Drop.h"

#include "app/minigames/MatchShadowManager.h"

void Drop::OnPointerEnter(cb::PointerEventData& data) {
  MatchShadowManager* manager = MatchShadowManager::instance.get();
  if (!manager || !manager->isDraging || data.pointerId != manager->holdingPointer) return;
  if (id == manager->idSelected) {
    manager->isMatch = true;
    manager->target = target;
  }
}

void Drop::OnPointerExit(cb::PointerEventData& data) {
  MatchShadowManager* manager = MatchShadowManager::instance.get();
  if (!manager || data.pointerId != manager->holdingPointer) return;
  manager->isMatch = false;
}
