// The match-the-shadow coordinator: the level page and its popping buttons, the ten levels, the
// piece held by a finger, the judging of each drop (2 coins for a right one), and the wallet's
// final panel once every piece of the level sits on its shadow.
#pragma once

#include <array>
#include <vector>

#include "app/shell/ActiveActivity.h"
#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
class Camera;
}  // namespace cb
class Drag;

class MatchShadowManager final : public cb::Component {
 public:
  static inline cb::Ref<MatchShadowManager> instance;

  cb::RectTransform* HomePage = nullptr;
  cb::ObjectTemplate effect;
  std::vector<cb::RectTransform*> LevelesList;
  cb::RectTransform* MainCanvas = nullptr;
  bool isDraging = false;
  cb::Ref<cb::GameObject> DragSelected;
  cb::Ref<cb::GameObject> target;
  bool isMatch = false;
  int idSelected = 0;
  int CountToComplete = 0;
  int SelectedLevel = 0;
  std::vector<cb::GameObject*> Leveles;
  std::vector<Drag*> DragObject1;
  std::vector<cb::GameObject*> DropObject1;
  std::vector<Drag*> DragObject2;
  std::vector<cb::GameObject*> DropObject2;
  std::vector<Drag*> DragObject3;
  std::vector<cb::GameObject*> DropObject3;
  std::vector<Drag*> DragObject4;
  std::vector<cb::GameObject*> DropObject4;
  std::vector<Drag*> DragObject5;
  std::vector<cb::GameObject*> DropObject5;
  std::vector<Drag*> DragObject6;
  std::vector<cb::GameObject*> DropObject6;
  std::vector<Drag*> DragObject7;
  std::vector<cb::GameObject*> DropObject7;
  std::vector<Drag*> DragObject8;
  std::vector<cb::GameObject*> DropObject8;
  std::vector<Drag*> DragObject9;
  std::vector<cb::GameObject*> DropObject9;
  std::vector<Drag*> DragObject10;
  std::vector<cb::GameObject*> DropObject10;
  std::vector<cb::RectTransform*> mSafeArea;
  cb::GameObject* TopPanel = nullptr;
  // The camera the drop effect is shown through.
  cb::Camera* effectCamera = nullptr;
  // The finger (or -1 the mouse) that holds the piece; only its events move and judge it.
  int holdingPointer = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Setup(int level);
  void BackToLeveles();
  void Replay();
  void BackToHome();
  bool SetNewPosition();
  void CheckIfComplete();
  void ResetLeveles();
  cb::Routine LevelComplete();

  // A press on a piece and its release, from the piece.
  void Hold(Drag* piece, int pointerId);
  bool IsHolding(const Drag* piece, int pointerId) const;
  void Release(Drag* piece);

  // The pieces and shadow objects of level n (1 to 10); null outside.
  std::vector<Drag*>* DragObjects(int level);
  std::vector<cb::GameObject*>* DropObjects(int level);

 private:
  void PopInLevels();
  // The chosen level in place of the level page, its pieces all still to place.
  void OpenLevel();
  void SlideLevelIn();
  void ShowEffect(cb::GameObject& at);
  ActivityHooks hooks_;
};
