// The colouring page's cameras and the zoom and pan on the canvas camera.
#include "app/canvas/CameraDrag.h"
#include "app/canvas/CameraZoom.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/FollowCamera.h"
#include "engine/render/Camera.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

cb::Camera* MakeCamera(cb::Engine& engine, const char* name, float depth, uint32_t mask, cb::CameraClear clear) {
  GameObject* o = engine.CreateObject(name);
  o->transform().localPosition = {0, 0, -10};
  auto* camera = o->AddComponent<cb::Camera>();
  camera->depth = depth;
  camera->cullingMask = mask;
  camera->clearFlags = clear;
  camera->backgroundColor = kPageBackground;
  return camera;
}

}  // namespace

Cameras BuildCameras(cb::Engine& engine) {
  cb::Camera* outlineCamera = MakeCamera(engine, "ImageCamera", -3, 0, cb::CameraClear::SolidColor);
  outlineCamera->backgroundColor = Color::White();
  outlineCamera->SetEnabled(false);
  cb::Camera* paintCamera = MakeCamera(engine, "PaintCamera", -2, 1u << DrawManager::PaintLayer, cb::CameraClear::None);
  cb::Camera* cam = MakeCamera(engine, "Main Camera", 0, 1u, cb::CameraClear::SolidColor);
  auto* zoom = cam->gameObject().AddComponent<CameraZoom>();
  zoom->targetCamera = cam;
  // A spread of half the screen's width (540 px) takes the half-height from 960 to 474, about
  // twice as close; a flick of five wheel notches does about the same, and the size settles
  // within a third of a second. A tap on a zoom button is a step of 1.3 times; held, it goes
  // from the whole page to the closest view in a little over two seconds.
  zoom->factor = 0.9f;
  zoom->speed = 8;
  zoom->zoomInOutValue = 6000;
  zoom->buttonStep = 1.3f;
  zoom->holdDelay = 0.35f;
  zoom->holdZoomPerSecond = 2.3f;
  auto* drag = cam->gameObject().AddComponent<CameraDrag>();
  drag->targetCamera = cam;
  cb::Camera* sparkleCamera = MakeCamera(engine, "SparkleCamera", 1, 1u << kEffectLayer, cb::CameraClear::None);
  sparkleCamera->gameObject().AddComponent<FollowCamera>()->source = cam;
  return {outlineCamera, paintCamera, cam, zoom, drag};
}

}  // namespace layout::coloring
