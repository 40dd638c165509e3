// The set-up that turns a prepared picture into playable shapes reads each shape's number from
// its label's name; a label without a number leaves that shape out, with a log line.
#include <gtest/gtest.h>

#include "app/minigames/InitialImages.h"
#include "app/minigames/ShapeControlle.h"
#include "app/minigames/ShapeShader.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/minigames/LoggingEngine.h"

namespace cb::test {
namespace {

TEST(InitialImages, GivesEachShapeItsLabelsNumberAndAMaterialOfItsOwn) {
  LoggingEngine logging;
  Engine& engine = *logging.engine;
  GameObject* picture = engine.CreateObject("Picture");
  picture->SetActive(false);
  auto container = [&](const std::string& label) {
    GameObject* c = engine.CreateObject("Part_" + label, picture);
    engine.CreateObject(label, c);
    return engine.CreateObject("Shape", c)->AddComponent<SpriteRenderer>();
  };
  SpriteRenderer* twelve = container("12_Label");
  SpriteRenderer* three = container("3_Label");
  SpriteRenderer* unnamed = container("Label");
  SpriteRenderer* letters = container("x_Label");
  engine.CreateObject("Outline", picture);  // no children: not a shape

  auto* setup = engine.CreateObject("Setup")->AddComponent<InitialImages>();
  setup->parent = picture;
  setup->effect = CreateShapeMaterial;
  setup->StarNow = true;
  engine.RunFrame();
  EXPECT_FALSE(setup->StarNow);

  for (auto [sprite, id] : {std::pair{twelve, 12}, std::pair{three, 3}}) {
    auto* shape = sprite->gameObject().GetComponent<ShapeControlle>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ID, id);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0}));
    ASSERT_NE(sprite->material, nullptr);
  }
  EXPECT_NE(twelve->material, three->material) << "one highlight must not light up every shape";
  for (SpriteRenderer* skipped : {unnamed, letters}) EXPECT_EQ(skipped->gameObject().GetComponent<ShapeControlle>(), nullptr);
  int lines = 0;
  for (const std::string& text : logging.Logs()) lines += text.find("its label has no number") != std::string::npos;
  EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace cb::test
