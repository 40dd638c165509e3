// The painter of a colouring page without its scene: an engine with the renderer, a DrawManager
// with its paint and outline targets and finishing material, and a CanvasManager that only names
// the picture. The artwork folder lies in a folder of the caller's choice. Shared by the storing
// tests and the finishing benchmarks.
#pragma once

#include <memory>
#include <string>

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/DisplayShader.h"
#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace cb::test {

class PageRig {
 public:
  // A w×h page whose outline is `outline` stretched over it (plain white when null).
  PageRig(const std::string& folder, int w, int h, const Texture* outline = nullptr) {
    EngineOptions options;
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    options.randomSeed = 1;
    options.folders.temporaryCache = folder + "/cache";
    options.folders.persistent = folder + "/data";
    engine = std::make_unique<Engine>(std::move(options));
    renderer = &engine->AddService<Renderer>(*engine);

    canvas = engine->CreateObject("CanvasManager")->AddComponent<CanvasManager>();
    // Only its picture indices are used; its start would look for the whole scene.
    canvas->SetEnabled(false);
    painter = engine->CreateObject("DrawManager")->AddComponent<DrawManager>();
    painter->TextureDimensions = {w, h};
    painter->CanvasRenderer = std::make_shared<RenderTexture>(w, h, "CanvasRenderer");
    painter->DrawRenderer = std::make_shared<RenderTexture>(w, h, "DrawRenderer");
    if (outline) renderer->Blit(*outline, *painter->CanvasRenderer);
    else painter->CanvasRenderer->Fill({255, 255, 255, 255});
    renderer->Blit(*painter->CanvasRenderer, *painter->DrawRenderer);
    painter->_MaskTex = CopyTexture(*painter->CanvasRenderer);
    painter->_FinalMaterial = Material::Create<DisplayShader>();
    painter->_FinalMaterial->blend = BlendMode::Replace;
    painter->_FinalMaterial->SetTexture("_MainTex", painter->DrawRenderer);
    painter->_FinalMaterial->SetTexture("_MaskTex", painter->CanvasRenderer);
  }

  void Select(int category, int picture) {
    canvas->SelectedCategoryID = category;
    canvas->SelectedImageID = picture;
  }

  // Runs frames until the page is ready, at most `limit` of them; false when it never was.
  bool RunUntilReady(int limit = 120) {
    for (int i = 0; i < limit && !painter->StarDrawing; ++i) engine->RunFrame();
    return painter->StarDrawing;
  }

  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  CanvasManager* canvas = nullptr;
  DrawManager* painter = nullptr;
};

}  // namespace cb::test
