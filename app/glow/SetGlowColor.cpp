#include "app/glow/SetGlowColor.h"

#include "app/glow/LineCreator.h"
#include "app/shell/SoundManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

cb::RectTransform* SetGlowColor::rect() const { return gameObject().GetComponent<cb::RectTransform>(); }

void SetGlowColor::Start() {
  if (!started_) ReadResting();
}

void SetGlowColor::ReadResting() {
  started_ = true;
  if (TopPen) m_color = TopPen->color;
  if (cb::RectTransform* r = rect()) currentPos = r->anchoredPosition();
}

void SetGlowColor::OnClick() {
  PlaySound(SoundManager::Sound::Click2);
  Set_Color();
}

void SetGlowColor::Set_Color() {
  // Chosen before its first frame (the gradient swatch at set-up): its resting place is where it
  // stands now, not wherever its rise has taken it by the time it starts.
  if (!started_) ReadResting();
  LineCreator* creator = LineCreator::instance.get();
  // Every swatch settles back to its place; this one then rises above them.
  if (creator && creator->PenParent && creator->PenParent->content) {
    cb::GameObject& content = creator->PenParent->content->gameObject();
    for (size_t i = 0; i < content.childCount(); ++i) {
      cb::GameObject* swatch = content.child(i);
      auto* other = swatch->GetComponent<SetGlowColor>();
      auto* r = swatch->GetComponent<cb::RectTransform>();
      if (other && r) cb::TweenAnchorPosY(*r, other->currentPos.y, MoveTime).SetEase(cb::Ease::Flash);
    }
  }
  if (creator) {
    if (isGradiant) {
      creator->useGradiantColor = true;
    } else {
      creator->useGradiantColor = false;
      creator->m_Color = m_color;
      if (creator->Border) cb::TweenColor(*creator->Border, m_color, MoveTime);
    }
  }
  if (cb::RectTransform* r = rect()) cb::TweenAnchorPosY(*r, currentPos.y + Raise, MoveTime).SetEase(cb::Ease::Flash);
}
