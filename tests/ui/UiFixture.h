// A real engine with the renderer, input and event system, one overlay canvas on a 1080×1920
// screen (one canvas unit a pixel), and helpers that build rectangles and feed the pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cb::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>();
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    engine = std::make_unique<Engine>(std::move(options));
    renderer = &engine->AddService<Renderer>(*engine);
    input = &engine->AddService<Input>();
    events = &engine->AddService<EventSystem>(*engine);
    renderer->SetScreenSize(1080, 1920);
    canvas = engine->CreateObject("Canvas")->AddComponent<Canvas>();
  }

  // A rectangle under `parent` (the canvas when null).
  RectTransform* MakeRect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 position, Vector2 sizeDelta) {
    GameObject* o = engine->CreateObject(name, parent ? parent : &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->Set(anchorMin, anchorMax, pivot, position, sizeDelta);
    return rt;
  }
  // A point-anchored box with its lower-left corner at (x, y) of the parent, and an image.
  Image* Box(const char* name, GameObject* parent, float x, float y, float w, float h) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return rt->gameObject().AddComponent<Image>();
  }

  void Frame() {
    engine->RunFrame();
    input->BeginFrame();
  }
  void MouseDown(Vector2 p) {
    input->MouseMove(p);
    input->MouseButton(0, true);
    Frame();
  }
  void MouseMove(Vector2 p) {
    input->MouseMove(p);
    Frame();
  }
  void MouseUp() {
    input->MouseButton(0, false);
    Frame();
  }
  void Tap(Vector2 p) {
    MouseDown(p);
    MouseUp();
  }
  // Press, move in `steps` frames to `to`, release.
  void MouseDrag(Vector2 from, Vector2 to, int steps) {
    MouseDown(from);
    for (int i = 1; i <= steps; ++i) MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    MouseUp();
  }

  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  Input* input = nullptr;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace cb::test
