/*
 * Checks how game objects and their components live inside an engine: when hooks run, when
 * destroys take effect, how siblings are ordered and found, how transforms combine and what
 * outlasts a scene change. Each test builds a small tree in an engine of its own and advances it
 * with RunFrame or RunFor, since starts, updates, destroys and scene loads wait for a frame. Hook
 * order is read from a shared list that Recorder components append to; the other tests look at the
 * objects directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

// Lives outside the components, so the entries can still be read after the Recorder that wrote
// them is destroyed.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, but the list is global and would carry entries
  // over from the test before.
  void SetUp() override { calls.clear(); }
  std::unique_ptr<Engine> engine = test::MakeEngine();
};

TEST_F(LifecycleTest, RunsHooksInFrameOrder) {
  GameObject* o = engine->CreateObject("o");
  o->AddComponent<Recorder>();
  // No frame has run yet: on an active object, AddComponent itself wakes and enables the
  // component, while Start waits for the first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine->RunFrame();
  engine->RunFrame();
  o->SetActive(false);
  o->SetActive(true);
  engine->Destroy(o);
  EXPECT_EQ(calls.back(), "r.OnEnable");  // destroy waits for the end of the frame
  engine->RunFrame();
  // Switching off and on adds one OnDisable and one OnEnable, with no second Awake or Start. The
  // third frame adds no Update, because an object already marked for destruction is skipped, and
  // OnDisable comes before OnDestroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                             "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.OnDisable",
                                             "r.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateWakesAfterItsFieldsAreSet) {
  struct Configured : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Configured* made = nullptr;
  // Instantiate holds back Awake until this function returns. If AddComponent woke the component
  // at once, as it does outside a template, seenInAwake would be 0; if Awake never ran, it would
  // stay -1.
  ObjectTemplate build = [&](Engine& e, GameObject* parent) {
    GameObject* root = e.CreateObject("root", parent);
    made = root->AddComponent<Configured>();
    made->value = 7;
    return root;
  };
  GameObject* root = engine->Instantiate(build);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenInAwake, 7);
  EXPECT_EQ(root->name, "root");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = engine->CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = engine->CreateObject("child", parent);
  // The child is active itself, but its parent is not, so adding the component runs no hook until
  // the parent is switched on.
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedChildStillCountsUntilTheFrameEnds) {
  struct Destroyer : Component {
    GameObject* victim = nullptr;
    size_t countAfterDestroy = 0;
    // The count is taken straight after the Destroy call, in the same update, and clearing victim
    // keeps later updates from destroying it again.
    void Update() override {
      if (!victim) return;
      engine().Destroy(victim);
      countAfterDestroy = gameObject().childCount();
      victim = nullptr;
    }
  };
  GameObject* parent = engine->CreateObject("parent");
  GameObject* a = engine->CreateObject("a", parent);
  engine->CreateObject("b", parent);
  auto* d = parent->AddComponent<Destroyer>();
  d->victim = a;
  Ref<GameObject> ref(a);
  engine->RunFrame();
  EXPECT_EQ(d->countAfterDestroy, 2u);
  EXPECT_EQ(parent->childCount(), 1u);
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent->child(0)->name, "b");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
  GameObject* o = engine->CreateObject("effect");
  Ref<GameObject> ref(o);
  engine->Destroy(o, 0.5f);
  // The checks fall at about 0.45 and 0.55 seconds, either side of the 0.5 delay, so neither
  // depends on the exact frame in which the time runs out.
  engine->RunFor(0.45);
  EXPECT_TRUE(ref);
  engine->RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SiblingOrderAndFind) {
  GameObject* root = engine->CreateObject("Root");
  GameObject* a = engine->CreateObject("A", root);
  GameObject* b = engine->CreateObject("B", root);
  GameObject* c = engine->CreateObject("C", root);
  engine->CreateObject("Leaf", b);
  // The order goes from A, B, C to C, A, B, and moving A to the end then gives C, B, A, which puts
  // A at index 2.
  c->SetAsFirstSibling();
  EXPECT_EQ(c->siblingIndex(), 0);
  EXPECT_EQ(a->siblingIndex(), 1);
  a->SetSiblingIndex(5);  // clamped to the last place
  EXPECT_EQ(root->child(2), a);
  EXPECT_EQ(engine->Find("Leaf")->parent(), b);
  EXPECT_EQ(engine->Find("Root/B/Leaf"), b->child(0));
  // A path may begin at any object in the tree, not only at a root.
  EXPECT_EQ(engine->Find("B/Leaf"), b->child(0));
  EXPECT_EQ(engine->Find("Root/Missing"), nullptr);
  b->SetActive(false);
  EXPECT_EQ(engine->Find("Leaf"), nullptr);
  EXPECT_EQ(engine->Find("Leaf", /*includeInactive=*/true), b->child(0));
}

// FindAll matches as Find does and gives every match in the order Find meets them: the scene's
// in tree order, then the persistent ones.
TEST_F(LifecycleTest, FindAllGivesEveryMatchInFindsOrder) {
  // Created before everything else, yet its badge is expected last, which shows that persistent
  // objects follow the scene's whatever the order of creation.
  GameObject* kept = engine->CreateObject("Kept");
  engine->DontDestroyOnLoad(kept);
  GameObject* keptBadge = engine->CreateObject("Badge", kept);
  GameObject* root = engine->CreateObject("Root");
  GameObject* a = engine->CreateObject("A", root);
  GameObject* aBadge = engine->CreateObject("Badge", a);
  GameObject* b = engine->CreateObject("B", root);
  GameObject* bBadge = engine->CreateObject("Badge", b);
  GameObject* off = engine->CreateObject("Off", root);
  GameObject* offBadge = engine->CreateObject("Badge", off);
  off->SetActive(false);

  EXPECT_EQ(engine->FindAll("Badge"), (std::vector<GameObject*>{aBadge, bBadge, keptBadge}));
  EXPECT_EQ(engine->FindAll("Badge").front(), engine->Find("Badge"));
  EXPECT_EQ(engine->FindAll("B/Badge"), std::vector<GameObject*>{bBadge});
  EXPECT_EQ(engine->FindAll("Badge", /*includeInactive=*/true),
            (std::vector<GameObject*>{aBadge, bBadge, offBadge, keptBadge}));
  EXPECT_TRUE(engine->FindAll("Nobody").empty());
  EXPECT_TRUE(engine->FindAll("").empty());
}

TEST_F(LifecycleTest, WorldPositionThroughParents) {
  GameObject* parent = engine->CreateObject("p");
  parent->transform().localPosition = {10, 20, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localRotationZ = 90;
  GameObject* child = engine->CreateObject("c", parent);
  child->transform().localPosition = {1, 0, 0};
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
  // 2) and moves by (10, 20) to (10, 22).
  Vector3 w = child->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 22, 1e-4);
  // Runs the same steps backwards, leaving a local position of (-10, 5). Once the parent is
  // removed below, keeping the world position must turn that into 0.
  child->transform().SetPosition({0, 0, 0});
  Vector3 back = child->transform().position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  child->SetParent(nullptr, /*keepWorldPosition=*/true);
  EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-4);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneChanges) {
  engine->scenes.SetBuildList({{"One", [](Engine& e) { e.CreateObject("fromOne"); }},
                               {"Two", [](Engine& e) { e.CreateObject("fromTwo"); }}});
  engine->scenes.LoadScene(0);
  engine->RunFrame();
  // Made while One is the active scene, so without DontDestroyOnLoad it would go the way of
  // fromOne when Two loads.
  GameObject* keeper = engine->CreateObject("keeper");
  engine->DontDestroyOnLoad(keeper);
  engine->scenes.LoadScene("Two");
  engine->RunFrame();
  EXPECT_EQ(engine->scenes.activeSceneName(), "Two");
  EXPECT_EQ(engine->scenes.activeSceneIndex(), 1);
  EXPECT_EQ(engine->Find("fromOne"), nullptr);
  EXPECT_NE(engine->Find("fromTwo"), nullptr);
  EXPECT_EQ(engine->Find("keeper"), keeper);
}

}  // namespace
}  // namespace cb
