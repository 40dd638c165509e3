// Folder app/canvas, the top floor: the colouring page (painter, coordinator, swatches, shaders,
// zoom and pan). Includes catalogue, share, promo, coins, shell and engine/, never glow,
// minigames or home.
//
// The colouring page's coordinator: opens the chosen picture, lays out the drawing area between
// the tool bars and the screen's safe area, sets up the cameras and the zoom, reads the unlock
// list for the palettes, and leads back out of the scene.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"

namespace cb {
class Camera;
class Image;
class RectTransform;
class RenderTexture;
class Text;
}  // namespace cb
class DrawManager;
class OutlineDigestInParts;
class CameraZoom;
class CameraDrag;

class CanvasManager final : public cb::Component {
 public:
  static inline cb::Ref<CanvasManager> instance;

  DrawManager* drawManager = nullptr;
  float BottomBannerHeight = 250;
  float TopBannerHeight = 170;
  // Width, in canvas units, of each of the tool columns left and right of the drawing area (wide
  // screens); 0 when the bars lie above and below it.
  float SideBannerWidth = 0;
  cb::Camera* cam = nullptr;
  cb::Camera* cam2 = nullptr;
  CameraZoom* cameraZoom = nullptr;
  CameraDrag* cameraDrag = nullptr;
  std::vector<cb::RectTransform*> mSafeArea;
  cb::RectTransform* MainCanvas = nullptr;
  cb::RectTransform* CustomSize = nullptr;
  cb::RectTransform* BottomInsetFiller = nullptr;
  cb::RectTransform* TopInsetFiller = nullptr;
  cb::RectTransform* ImageSize = nullptr;
  cb::RectTransform* PreviewParent = nullptr;
  cb::Image* DrawImage = nullptr;
  // The line art's size in pixels (none until it is loaded): the drawing area keeps its shape.
  cb::Vector2 PageSize;
  // TextureStore::OutlineDigest of the full-size line drawing ("" when the page opened with its
  // small picture instead): which drawing a stored picture must have been coloured on. It is
  // taken a band of rows a frame once the page has opened; asked for sooner, the rest is taken
  // at once.
  const std::string& OutlineDigest();
  // In its place (tests): the digest of another drawing.
  void SetOutlineDigest(std::string digest);
  int SelectedImageID = 0;
  int SelectedCategoryID = 0;
  // The stored unlock tokens; every swatch asks once, so a list grown to thousands of tokens
  // must not make that a scan each.
  std::unordered_set<std::string> UnlockedList;
  cb::Text* Score = nullptr;
  // Templates of the pattern and sticker swatches, built into their palettes on first use.
  cb::ObjectTemplate PatternSwatch, StickerSwatch;

  CanvasManager();
  ~CanvasManager() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  cb::Routine Init();
  void ResizeArea();
  // The drawing area is big enough to colour (and so to store).
  bool AreaUsable() const;
  void InitialTools();
  bool CheckIfUnlocked(const std::string& value) const;
  void UpdateScore(int num);
  void ShowCoinAdPanel();
  void Back_To_GroupImage();
  void Back_WithoutSave();

  // The colour palette's locks at start, and the pattern and sticker palettes from the catalogue.
  void UnlockColorSwatches();
  void BuildPatternPalette();
  void BuildStickerPalette();
  // Sets the return flag and loads the scene through the overlay's loader.
  void LoadWithReturnFlag(const std::string& scene);

 private:
  // Draws the line-art picture into the outline camera's target, framed as it lies over the
  // drawing area.
  void DrawOutline(cb::Camera& camera, cb::RenderTexture& target);
  cb::Routine DigestOutline();
  int outlineDrawer_ = -1;
  std::string outlineDigest_;
  std::unique_ptr<OutlineDigestInParts> outlineDigesting_;
};
