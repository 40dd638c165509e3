// The colour-by-numbers coordinator: the picture list, the numbered swatch strip, which shapes
// the chosen number colours, the 2 coins of each coloured shape, the automatic choice of the next
// number, and the wallet's final panel when the picture is done.
#pragma once

#include <map>
#include <vector>

#include "app/shell/ActiveActivity.h"
#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
class ScrollRect;
class Camera;
}  // namespace cb
class ShapeControlle;
class SetNumber;

struct ImageInfo {
  cb::GameObject* parent = nullptr;
  std::vector<cb::Color> colors;
};

class CBManager final : public cb::Component {
 public:
  static inline cb::Ref<CBManager> instance;

  std::vector<ImageInfo> imageInfos;
  cb::RectTransform* listeImage = nullptr;
  cb::RectTransform* BottomBanner = nullptr;
  cb::RectTransform* listeOfNumber = nullptr;
  cb::GameObject* ButtonBack = nullptr;
  cb::GameObject* ButtonHome = nullptr;
  cb::ObjectTemplate number;
  cb::RectTransform* SafePosition = nullptr;
  cb::GameObject* GamePlayParent = nullptr;
  std::vector<cb::RectTransform*> mSafeArea;
  cb::RectTransform* MainCanvas = nullptr;
  int selectedID = 0;
  int selectedImageID = 0;
  std::vector<ShapeControlle*> shapeControlles;
  int incoloredShape = 0;
  std::map<int, int> shapeInfos;
  // The camera that shows the pictures (found at start).
  cb::Camera* mainCamera = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ResizeArea();
  void SelectImage(int id);
  void BackToListeImage();
  void BackToHome();
  void Replay();

  void addShape(ShapeControlle* shape);
  void Initial();
  void SelectShape(int id);
  void ClearAllShapes();
  void ClearNumbers();
  cb::Routine GameComplete();

  // The swatch of number k (child k - 1 of the strip), or null.
  SetNumber* Swatch(int k) const;

 private:
  void PlacePictures();
  void BuildNumbers();
  void ScrollNumbersToStart();
  // The chosen picture with a fresh strip of numbers, over the list; and the picture put away,
  // its shapes and numbers cleared.
  void ShowPicture();
  void ClosePicture();
  ImageInfo* Current();
  ActivityHooks hooks_;
};
