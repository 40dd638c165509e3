// The animated more-games button: its sunburst turns by Speed a second, wrapped into 0 to 180
// degrees, and its icon changes among the catalogue's more-games pictures once TimeBetween has
// passed, with the button's "Pressed" bounce.
#include "app/promo/AnimatedMoreGame.h"

#include <gtest/gtest.h>

#include "app/catalogue/ImageManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "tests/core/TestEngine.h"

namespace {

TEST(AnimatedMoreGame, TurnsWrappedAndChangesItsIconOnTime) {
  auto engine = cb::test::MakeEngine();
  ImageManagerData data;
  for (int i = 0; i < 3; ++i) data.moreGame.push_back({});
  auto* catalogue = engine->CreateObject("ImageManager")->AddComponent<ImageManager>(data);
  (void)catalogue;
  cb::GameObject* button = engine->CreateObject("MoreGameButton");
  auto* animator = button->AddComponent<cb::Animator>();
  animator->SetClip("Pressed", cb::AnimationClip::PressBounce());
  auto* animated = button->AddComponent<AnimatedMoreGame>();
  animated->Sol = engine->CreateObject("Sol", button)->AddComponent<cb::Image>();
  animated->icon = engine->CreateObject("Icon", button)->AddComponent<cb::Image>();
  animated->Speed = 120;  // degrees a second
  animated->TimeBetween = 1;

  int presses = 0;
  float lastCurrent = 0;
  for (int frame = 0; frame < 150; ++frame) {
    engine->RunFrame();
    EXPECT_GE(animated->Rotation, 0);
    EXPECT_LT(animated->Rotation, 180);
    if (animated->CurrentTime < lastCurrent) ++presses;
    lastCurrent = animated->CurrentTime;
  }
  EXPECT_EQ(presses, 2) << "a change after each second";
  EXPECT_NEAR(animated->Sol->transform().localRotationZ, std::fmod(150 * 2.0f, 180.0f), 2.5f);
}

}  // namespace
