// The layout pass: walks a tree top-down and runs, for each object, its aspect-ratio fitter, its
// content size fitter and its layout group, then writes its position from its parent. Canvases
// run it before hits and drawing each frame; code runs it on request after changing a layout.
#pragma once

namespace cb {

class GameObject;
class RectTransform;

namespace LayoutRebuilder {

// Lays out `rect`'s object and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform& rect);
void Rebuild(GameObject& root);

}  // namespace LayoutRebuilder
}  // namespace cb
