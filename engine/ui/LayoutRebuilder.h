// The layout pass: walks a tree top-down and runs, for each object, its aspect-ratio fitter, its
// content size fitter and its layout group, then writes its position from its parent. Canvases
// run it before hits and drawing each frame; code runs it on request after changing a layout.
#pragma once

#include <vector>

namespace cb {

class GameObject;
class RectTransform;

namespace LayoutRebuilder {

// Lays out `rect`'s object and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform& rect);
// The pass over `root`'s tree; the objects whose fitters or groups ran are added to `drivers`.
void Rebuild(GameObject& root, std::vector<GameObject*>* drivers = nullptr);
// Runs the object's fitters and layout group only; false when it has none enabled.
bool RunDrivers(GameObject& object);

}  // namespace LayoutRebuilder
}  // namespace cb
