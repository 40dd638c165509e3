/*
 * Finds the content folder, then brings the app up in a fixed order: settings, platform names,
 * content service, cache folders, selection, first scene. Unreadable settings do not stop the
 * start, as the built-in defaults stand in.
 */
#include "app/shell/AppStart.h"

#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/TracingUtilities.h"
#include "engine/core/Executable.h"
#include "engine/core/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"

std::string FindContentFolder(const std::string& given) {
  if (!given.empty()) return given;
  std::string dir = cb::files::ExecutableFolder();
  if (dir.empty()) dir = ".";
  // Tries the starting folder and at most three parents: from "/a/b" it looks in "/a/b" and "/a",
  // then dir is empty and the loop ends. A dir without a slash, such as ".", stays the same on
  // each turn.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    std::string candidate = dir + "/content";
    if (cb::files::Exists(candidate + "/ImageManager.json")) return candidate;
    dir = dir.substr(0, dir.find_last_of('/'));
  }
  return "content";
}

void StartCrayonbox(cb::Engine& engine) {
  const cb::LaunchOptions& options = cb::GetLaunchOptions(engine);
  std::string root = FindContentFolder(options.contentDir);
  AppSettings settings;
  std::string error;
  if (!AppSettings::Load(cb::files::Join(root, "settings.json"), settings, error))
    engine.log.Info("Settings not read (" + error + "); using the built-in ones");
  cb::Platform& platform = cb::GetPlatform(engine);
  platform.SetProductName(settings.ProductName);
  platform.SetPackageIdentifier(settings.PackageIdentifier);
  engine.AddService<AppContent>(root, settings, options.promoBase);
  // A link in the place of a folder of the cache is set aside before anything reads through it.
  if (!engine.folders.temporaryCache.empty())
    for (const char* folder : {folders::Artwork, folders::DownloadCache})
      engine.folders.MakeReal(cb::files::Join(engine.folders.temporaryCache, folder), engine.log);

  // Reset comes before the options are stored, or it would wipe the selection they ask for.
  Globale::Reset();
  if (options.category) Globale::SelectedCategoryID = *options.category;
  if (options.picture) Globale::SelectedImageID = *options.picture;
  if (options.glow) Globale::GlowImageSelected = *options.glow;
  // Loaded last, so the content service and the selection are in place for the scene.
  engine.scenes.LoadScene(scenes::StartupIndex);
}
