// The desktop forms of the platform facilities this machine lacks or has only in part: each does
// the nearest real thing and writes what it did to the trace. Links and the share sheet start
// xdg-open (only when a launcher is given: headless runs never start programs); the gallery
// album is a folder of PNG files; analytics go to analytics.jsonl in the persistent folder;
// notifications are traced when the app plays a phone or tablet and ignored otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace cb {

class ProgramLauncher;

struct DesktopOptions {
  std::string picturesFolder;          // the gallery albums are folders in here
  bool mobile = false;                 // notifications are traced
  ProgramLauncher* launcher = nullptr; // null: never start a program
  // Called with the path and the bytes of each picture the album stored (the browser hands the
  // child a download of it).
  std::function<void(const std::string& path, const std::vector<uint8_t>& png)> afterGallerySave;
};

// Every part but sound, which belongs to the backend.
PlatformParts MakeDesktopParts(Engine& engine, const DesktopOptions& options);

// Sound without a device: clips are checked for existence and plays go to the trace only.
std::unique_ptr<SoundOutput> MakeTracedSilentSound(Engine& engine);

// The user's pictures folder; with a data folder, DIR/Pictures so runs never touch the home.
std::string PicturesFolder(const std::string& dataDir);

}  // namespace cb
