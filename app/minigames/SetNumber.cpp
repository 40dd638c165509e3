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
  if (!Complete && CBManager::instance) CBManager::instance->SelectShape(id);
  PlaySound(SoundManager::Sound::Close);
}
