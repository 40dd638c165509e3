// Scroll views: a drag that starts on a button scrolls and does not click, clamping at the
// ends, normalized positions with 1 = top, the wheel, the spring back and value-changed events.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

// A vertical list: a 600×1000 viewport at (100, 100) whose content, anchored at its top, holds
// ten 300-unit rows (3000 units tall), each a button.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    Image* frame = Box("scroll", nullptr, 100, 100, 600, 1000);
    scroll = frame->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = MakeRect("content", &frame->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    content->gameObject().AddComponent<VerticalLayoutGroup>()->childControlWidth = true;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      auto* button = Box("row", &content->gameObject(), 0, 0, 100, 300)->gameObject().AddComponent<Button>();
      button->onClick.AddListener([this] { ++clicks; });
    }
    scroll->content = content;
    scroll->onValueChanged.AddListener([this](Vector2 v) { lastValue = v.y; ++changes; });
    Frame();
  }
  float y() const { return content->anchoredPosition().y; }
  void Settle() { for (int i = 0; i < 120; ++i) Frame(); }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0, changes = 0;
  float lastValue = -1;
};

TEST_F(ScrollRectTest, ContentFitsItsRowsAndStartsAtTheTop) {
  EXPECT_NEAR(content->size().y, 3000, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, ATapOnARowClicksAndADragFromItScrollsInstead) {
  Tap({400, 900});
  EXPECT_EQ(clicks, 1);
  MouseDrag({400, 300}, {400, 800}, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(y(), 400);  // moved up with the finger, and on by inertia
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  // A tap stops the glide and clicks again.
  Tap({400, 900});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottomAndClampsByCode) {
  struct Case {
    float set, expectY;
  } cases[] = {{1, 0}, {0, 2000}, {0.5f, 1000}, {0.25f, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(y(), c.expectY, 0.02f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.set, 1e-4f);
  }
  changes = 0;
  Frame();
  EXPECT_EQ(changes, 1);  // a position set from code reports once
  EXPECT_NEAR(lastValue, 0.25f, 1e-4f);
  Frame();
  EXPECT_EQ(changes, 1);
}

TEST_F(ScrollRectTest, DraggingPastAnEndStretchesAndSpringsBack) {
  MouseDown({400, 800});
  for (int i = 1; i <= 10; ++i) MouseMove({400, 800 - 40.0f * i});  // pull down past the top
  float stretched = y();
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -400);  // less than the finger moved
  MouseUp();
  Settle();
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);

  scroll->movementType = MovementType::Clamped;
  MouseDown({400, 800});
  for (int i = 1; i <= 10; ++i) MouseMove({400, 800 - 40.0f * i});
  EXPECT_NEAR(y(), 0, 1e-3f);
  MouseUp();
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderTheMouse) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  input->MouseMove({400, 600});
  Frame();
  input->Wheel(-1);  // towards the user: further down the list
  Frame();
  EXPECT_NEAR(y(), 1000 + scroll->scrollSensitivity, 0.1f);
  input->MouseMove({900, 600});  // off the view
  Frame();
  input->Wheel(-1);
  Frame();
  EXPECT_NEAR(y(), 1000 + scroll->scrollSensitivity, 0.1f);
}

TEST_F(ScrollRectTest, TweenOfTheVerticalPositionEndsThere) {
  TweenVerticalNormalizedPosition(*scroll, 0.2f, 0.2f);
  engine->RunFor(0.3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2f, 1e-3f);
  EXPECT_NEAR(lastValue, 0.2f, 1e-3f);
}

}  // namespace cb::test
