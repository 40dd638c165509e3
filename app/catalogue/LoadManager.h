// The thumbnail loader of the home scene: one queue of finished pictures per category, read one
// file at a time from the artwork folder for the category the book shows, so no frame waits.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

class SetImage;

class LoadManager final : public cb::Component {
 public:
  static inline cb::Ref<LoadManager> instance;

  struct LoadInfo {
    bool isLoading = false;  // read and handed to its tile
    bool Error = false;      // the last attempt failed
    std::string FileName;
    cb::Ref<SetImage> Display;
    bool inFlight = false;   // a read is out: a retry waits for it instead of piling up
  };
  std::map<int, std::vector<std::shared_ptr<LoadInfo>>> list;
  int SelectedCategory = 0;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  void AddImage(int catid, const std::string& fileName, SetImage* display);
  void StartLoading(int value);
  bool isRunning() const;

  // Thumbnails are half a page; a file far bigger than that is refused before it is decoded.
  static constexpr int kMaxThumbnailSide = 4096;

 private:
  cb::Routine Loader();
  cb::Routine Read(std::shared_ptr<LoadInfo> entry);
  cb::RoutineHandle loader_;
};

// Where the stored artwork and its thumbnails are.
std::string ArtworkFolder(const cb::Engine& engine);
