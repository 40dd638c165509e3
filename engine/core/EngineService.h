// The interface of a service that a higher layer adds to the engine (renderer, event system,
// platform, input). Kept apart from Engine.h so that the platform interfaces need nothing else
// of core than this and the value types of Math.h.
#pragma once

namespace cb {

class Engine;

// A service of a higher layer that takes part in the frame. Each hook runs in its frame step, in
// the order the services were added.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnFrameStart() {}     // before step 1: work handed back from other threads
  virtual void OnInput() {}          // step 1: platform events become input state
  virtual void OnPointerEvents() {}  // step 2: the event system sends pointer events
  virtual void OnRender() {}         // step 7: cameras, canvases, present
  virtual void OnSceneUnloading() {} // before a scene's objects go (step 10)
};

}  // namespace cb
