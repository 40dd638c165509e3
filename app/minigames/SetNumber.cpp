/*
 * Keeps one swatch's display in step with its state: Set puts it back to an unfinished number, and
 * SetComplete swaps the number for the check mark.
 */
#include "app/minigames/SetNumber.h"

#include "app/minigames/CBManager.h"
#include "app/shell/SoundManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SetNumber::Set(int _id, cb::Color _color) {
  id = _id;
  if (image) image->color = _color;
  if (text) {
    text->text = std::to_string(_id);
    // Dark ink on light colours, white on dark ones, so every number reads.
    const float light = 0.3f * _color.r + 0.59f * _color.g + 0.11f * _color.b;
    // Yellow (1, 1, 0) gives 0.89 and dark ink; blue (0, 0, 1) gives 0.11 and white.
    text->color = light < 0.5f ? cb::Color::White() : cb::Color{0.15f, 0.15f, 0.2f, 1};
    text->gameObject().SetActive(true);
  }
  if (CheckMark) CheckMark->SetActive(false);
  Complete = false;
}

void SetNumber::SetComplete() {
  Complete = true;
  if (text) text->gameObject().SetActive(false);
  if (CheckMark) CheckMark->SetActive(true);
}

void SetNumber::SelectEffect(bool value) {
  const float s = value ? 1.2f : 1.0f;
  transform().localScale = {s, s, s};
}

void SetNumber::OnClick() {
  // A finished swatch still makes the sound.
  if (!Complete && CBManager::instance) CBManager::instance->SelectShape(id);
  PlaySound(SoundManager::Sound::Close);
}
