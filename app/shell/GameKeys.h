// Scene names, preference keys and the app's folders in its cache, spelled exactly as stored and loaded.
#pragma once

namespace scenes {
inline constexpr const char* Startup = "Splash";
// AppStart loads the first scene by this index, not by name.
inline constexpr int StartupIndex = 0;
inline constexpr const char* Game = "Game";
inline constexpr int GameIndex = 1;
inline constexpr const char* Coloring = "Coloring";
inline constexpr const char* Glow = "Glow";
inline constexpr const char* ColoringByNumbers = "Coloting By Numbers";
inline constexpr const char* Shadow = "Shadow";
}  // namespace scenes

namespace keys {
inline constexpr const char* UnlockedList = "UnlockedList";
inline constexpr const char* Score = "Score";
// Stores "True" for muted and "False" for sound on.
inline constexpr const char* SoundStatut = "SoundStatut";
inline constexpr const char* WelcomeParent = "WelcomeParent";
inline constexpr const char* RateUs = "RateUs";
// A prefix, not a whole key: a panel object named "Cars" is remembered under "AdCars", so renaming
// the object forgets that it was followed.
inline constexpr const char* AdPrefix = "Ad";
inline constexpr const char* VersionCrossPromo = "VersionCrossPromo";
}  // namespace keys

// Inside the temporary-cache folder.
namespace folders {
inline constexpr const char* Artwork = "My Works";
inline constexpr const char* DownloadCache = "Cache";
}  // namespace folders
