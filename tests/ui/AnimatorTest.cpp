// Animator clips bound by name: a trigger's bounce plays once and returns to rest, a bool's
// loop runs while it is true, an unbound name does nothing; and the UI tweens reach their ends.
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/UiTweens.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

using AnimatorTest = UiFixture;

TEST_F(AnimatorTest, TriggersPlayOnceAndBoolsLoopWhileTrue) {
  RectTransform* rt = MakeRect("button", nullptr, {}, {}, {0.5f, 0.5f}, {}, {100, 100});
  rt->transform().localScale = {2, 2, 1};
  auto* animator = rt->gameObject().AddComponent<Animator>();
  animator->SetClip("Pressed", AnimationClip::PressBounce(0.9f, 0.2f));
  animator->SetClip("play", AnimationClip::Spinner(1));

  animator->SetTrigger("Selected");  // no clip: nothing happens
  Frame();
  EXPECT_EQ(rt->transform().localScale, (Vector3{2, 2, 1}));

  animator->SetTrigger("Pressed");
  float smallest = 2;
  for (int i = 0; i < 6; ++i) {
    Frame();
    smallest = std::min(smallest, rt->transform().localScale.x);
  }
  EXPECT_NEAR(smallest, 1.8f, 0.02f);
  engine->RunFor(0.2);
  EXPECT_FALSE(animator->IsPlaying("Pressed"));
  EXPECT_EQ(rt->transform().localScale, (Vector3{2, 2, 1}));

  animator->SetBool("play", true);
  engine->RunFor(0.25);
  EXPECT_NEAR(rt->transform().localRotationZ, -90, 2);
  engine->RunFor(1);
  EXPECT_TRUE(animator->IsPlaying("play"));
  animator->SetBool("play", false);
  Frame();
  EXPECT_EQ(rt->transform().localRotationZ, 0);
  EXPECT_FALSE(animator->GetBool("play"));
}

TEST_F(AnimatorTest, UiTweensMoveAnchorsColoursAndFills) {
  Image* image = Box("panel", nullptr, 0, 0, 100, 100);
  RectTransform* rt = image->rectTransform();
  image->type = ImageType::Filled;
  image->fillAmount = 0;
  TweenAnchorPosX(*rt, 1080, 0.2f);
  TweenFade(*image, 0, 0.2f);
  TweenFillAmount(*image, 0.75f, 0.2f);
  engine->RunFor(0.1);
  EXPECT_GT(rt->anchoredPosition().x, 0);
  EXPECT_LT(rt->anchoredPosition().x, 1080);
  engine->RunFor(0.2);
  EXPECT_EQ(rt->anchoredPosition().x, 1080);
  EXPECT_EQ(rt->transform().position().x, 1080);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(image->fillAmount, 0.75f);
}

}  // namespace cb::test
