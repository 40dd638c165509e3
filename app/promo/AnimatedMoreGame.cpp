/*
 * Turns one transform and swaps an icon's picture from a single per-frame update, both paced by
 * the frame's delta time.
 */
#include "app/promo/AnimatedMoreGame.h"

#include <cmath>

#include "app/catalogue/ImageManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

void AnimatedMoreGame::Start() {
  if (icon) ShowRandomIcon();
}

void AnimatedMoreGame::Update() {
  const float d = engine().time.deltaTime();
  // Speed counts degrees per second. The angle falls from 180 to 0, which is seamless only for a
  // picture that looks the same after half a turn.
  Rotation = std::fmod(Rotation + Speed * d, 180.0f);
  if (Sol) Sol->transform().localRotationZ = Rotation;
  CurrentTime += d;
  if (icon && CurrentTime > TimeBetween) {
    if (auto* animator = gameObject().GetComponent<cb::Animator>()) animator->SetTrigger("Pressed");
    ShowRandomIcon();
    CurrentTime = 0;
  }
}

void AnimatedMoreGame::ShowRandomIcon() {
  if (!ImageManager::instance || ImageManager::instance->moreGame.empty()) return;
  const auto& games = ImageManager::instance->moreGame;
  const auto& game = games[engine().random.Range(0, static_cast<int>(games.size()))];
  icon->texture = game.Icon.Load(engine());
}
