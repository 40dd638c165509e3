// Folder app/shell, the bottom floor of the app: shared state (Globale, GameKeys, UnlockList),
// the content service, the start, the scene loader and overlay (DisablePanel), sound, the shared
// buttons, and which activity is running (ActiveActivity, for the floors below an activity that
// must call into it). Includes only engine/.
//
// What the app does once the engine is up: find its content and settings, tell the platform its
// names, store the selection asked for on the command line, and load the start-up scene.
#pragma once

#include <string>

#include "engine/core/Engine.h"

// The content folder: --content, else "content" beside the executable or a few folders up.
std::string FindContentFolder(const std::string& given);
void StartCrayonbox(cb::Engine& engine);
