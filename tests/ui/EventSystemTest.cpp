// What lies under a point and who gets the pointer's events: topmost first through canvas order,
// sibling order, masks, raycast targets and inactive objects; the nearest ancestor handler; enter
// and exit; several fingers; presses on world colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

namespace {

// Writes each event it gets into a shared log as "<object>:<event>".
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { log_->push_back(gameObject().name + ":down"); }
  void OnPointerUp(PointerEventData&) override { log_->push_back(gameObject().name + ":up"); }
  void OnPointerClick(PointerEventData&) override { log_->push_back(gameObject().name + ":click"); }

 private:
  std::vector<std::string>* log_;
};

}  // namespace

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, RaycastFindsTheTopmostTarget) {
  Image* back = Box("back", nullptr, 0, 0, 500, 500);
  Image* front = Box("front", nullptr, 100, 100, 200, 200);
  Image* ghost = Box("ghost", nullptr, 100, 100, 50, 50);
  ghost->raycastTarget = false;
  Image* hidden = Box("hidden", nullptr, 0, 0, 1080, 1920);
  hidden->gameObject().SetActive(false);
  // A clipped child of a mask: only the part inside the mask takes hits.
  Image* viewport = Box("viewport", nullptr, 600, 0, 200, 200);
  viewport->gameObject().AddComponent<RectMask>();
  Box("spill", &viewport->gameObject(), 0, 0, 400, 400);
  // A second overlay with a higher sorting order lies above the first.
  auto* topCanvas = engine->CreateObject("TopCanvas")->AddComponent<Canvas>();
  topCanvas->sortingOrder = 5;
  Box("popup", &topCanvas->gameObject(), 0, 1000, 300, 300);
  Box("under popup", nullptr, 0, 1000, 300, 300);
  // Made last but sorted below both: the order decides, not which canvas came last.
  auto* lowCanvas = engine->CreateObject("LowCanvas")->AddComponent<Canvas>();
  lowCanvas->sortingOrder = -3;
  Box("buried", &lowCanvas->gameObject(), 0, 1000, 300, 300);
  Frame();

  struct HitCase {
    Vector2 at;
    const char* expect;  // nullptr: nothing
  } cases[] = {
      {{120, 120}, "front"},  // the ghost on top does not take hits
      {{50, 50}, "back"},     {{700, 100}, "spill"}, {{700, 300}, nullptr},
      {{100, 1100}, "popup"}, {{1000, 1800}, nullptr},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    GameObject* hit = events->Raycast(c.at);
    if (!c.expect) {
      EXPECT_EQ(hit, nullptr);
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->name, c.expect);
    }
  }
  std::vector<GameObject*> all;
  events->RaycastAll({120, 120}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &front->gameObject());
  EXPECT_EQ(all[1], &back->gameObject());

  // Moving a sibling to the end puts it on top.
  back->gameObject().SetAsLastSibling();
  EXPECT_EQ(events->Raycast({120, 120}), &back->gameObject());
}

// Panels are closed by scaling them to nothing: neither they nor anything inside them take hits.
TEST_F(EventSystemTest, AnObjectScaledToNothingTakesNoHits) {
  Image* under = Box("under", nullptr, 0, 0, 600, 600);
  Image* closed = Box("closed", nullptr, 0, 0, 600, 600);
  Box("inside", &closed->gameObject(), 0, 0, 100, 100);
  closed->transform().localScale = {0, 0, 1};
  Image* flat = Box("flat", nullptr, 0, 0, 600, 600);
  flat->transform().localScale = {1, 0, 1};
  Frame();
  EXPECT_EQ(events->Raycast({300, 300}), &under->gameObject());
  closed->transform().localScale = {1, 1, 1};
  EXPECT_EQ(events->Raycast({300, 300}), &closed->gameObject()) << "open again, it takes hits";
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
  std::vector<std::string> log;
  Image* row = Box("row", nullptr, 0, 0, 600, 200);
  row->gameObject().AddComponent<Recorder>(&log);
  Image* icon = Box("icon", &row->gameObject(), 10, 10, 100, 100);
  Box("label", &icon->gameObject(), 0, 0, 50, 50);
  Frame();
  Tap({20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"row:down", "row:up", "row:click"}));
  // A release away from the pressed object is an up without a click.
  log.clear();
  MouseDown({20, 20});
  MouseMove({900, 900});
  MouseUp();
  EXPECT_EQ(log, (std::vector<std::string>{"row:down", "row:up"}));
}

// A swatch's own tap handler hears the tap while its toggle is not interactable.
TEST_F(EventSystemTest, AClickReachesEveryHandlerOfTheObjectEvenPastALockedToggle) {
  std::vector<std::string> log;
  Image* swatch = Box("swatch", nullptr, 0, 0, 100, 100);
  auto* toggle = swatch->gameObject().AddComponent<Toggle>();
  toggle->interactable = false;
  swatch->gameObject().AddComponent<Recorder>(&log);
  Frame();
  Tap({50, 50});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"swatch:down", "swatch:up", "swatch:click"}));
  EXPECT_EQ(events->currentSelectedGameObject(), &swatch->gameObject());
}

TEST_F(EventSystemTest, TriggerBindingsSeeTheDrawingAreaGestureInOrder) {
  std::vector<std::string> log;
  Image* area = Box("area", nullptr, 0, 0, 1080, 1000);
  auto* trigger = area->gameObject().AddComponent<EventTrigger>();
  for (auto [type, name] : {std::pair{PointerEventType::Down, "down"}, {PointerEventType::Drag, "drag"},
                            {PointerEventType::Up, "up"}, {PointerEventType::Enter, "enter"},
                            {PointerEventType::Exit, "exit"}})
    trigger->Add(type, [&log, name](PointerEventData&) { log.push_back(name); });
  Frame();
  MouseMove({500, 500});
  MouseDown({500, 500});
  MouseMove({505, 500});  // inside the threshold: no drag yet
  MouseMove({560, 500});
  MouseMove({600, 500});
  MouseUp();
  MouseMove({500, 1500});
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "drag", "drag", "up", "exit"}));
}

TEST_F(EventSystemTest, EachFingerIsItsOwnPointer) {
  int clicksA = 0, clicksB = 0;
  auto* a = Box("A", nullptr, 0, 0, 300, 300)->gameObject().AddComponent<Button>();
  auto* b = Box("B", nullptr, 600, 0, 300, 300)->gameObject().AddComponent<Button>();
  a->onClick.AddListener([&] { ++clicksA; });
  b->onClick.AddListener([&] { ++clicksB; });
  Frame();
  input->TouchDown(0, {100, 100});
  Frame();
  input->TouchDown(1, {700, 100});
  Frame();
  EXPECT_NE(events->GetPointer(0), nullptr);
  EXPECT_NE(events->GetPointer(1), nullptr);
  input->TouchUp(1);
  Frame();
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  input->TouchUp(0);
  Frame();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(events->GetPointer(0), nullptr);
}

TEST_F(EventSystemTest, NonInteractableButtonBlocksButDoesNotClick) {
  int under = 0, over = 0;
  Box("under", nullptr, 0, 0, 300, 300)->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++under; });
  auto* top = Box("over", nullptr, 0, 0, 300, 300)->gameObject().AddComponent<Button>();
  top->onClick.AddListener([&] { ++over; });
  top->interactable = false;
  Frame();
  Tap({100, 100});
  EXPECT_EQ(over + under, 0);
  top->interactable = true;
  Tap({100, 100});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
}

namespace {
class ShapeTap : public Component, public IMouseDownHandler {
 public:
  int presses = 0;
  void OnMouseDown() override { ++presses; }
};
}  // namespace

TEST_F(EventSystemTest, PrimaryPressInsideAPolygonReachesItsObject) {
  auto* cam = engine->CreateObject("Main Camera")->AddComponent<Camera>();
  cam->orthographicSize = 5;
  GameObject* shape = engine->CreateObject("shape");
  shape->transform().localPosition = {2, 0, 0};
  auto* collider = shape->AddComponent<PolygonCollider2D>();
  collider->points = {{0, 0}, {1, 2}, {2, 0}};  // a triangle, local units
  auto* handler = shape->AddComponent<ShapeTap>();
  Frame();
  const float ppu = 1920 / 10.0f;
  auto toScreen = [&](Vector2 world) { return Vector2{540 + world.x * ppu, 960 + world.y * ppu}; };
  Tap(toScreen({3, 0.5f}));   // inside
  Tap(toScreen({2.1f, 1.5f}));  // inside the bounds, outside the triangle
  EXPECT_EQ(handler->presses, 1);
  collider->SetEnabled(false);
  Tap(toScreen({3, 0.5f}));
  EXPECT_EQ(handler->presses, 1);
  // Only the primary pointer presses colliders.
  collider->SetEnabled(true);
  input->MouseMove(toScreen({3, 0.5f}));
  input->MouseButton(1, true);
  Frame();
  EXPECT_EQ(handler->presses, 1);
}

}  // namespace cb::test
