// The program's entry: the app's scenes and its start, handed to the runner.
#include "app/canvas/TextureStore.h"
#include "app/shell/AppStart.h"
#include "layouts/Scenes.h"
#include "main/AppRunner.h"
#include "main/SelectionCheck.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The threads that read pictures and store artwork each take memory of their own from the
  // allocator; two pools for them all keep a long session from holding the spare room of many.
  mallopt(M_ARENA_MAX, 2);
#endif
  cb::AppDefinition app;
  app.buildList = layout::BuildList();
  app.start = [](cb::Engine& engine) {
    // What a store killed half-way left behind is put right before the book shows it.
    TextureStore::TidyFolder(engine);
    StartCrayonbox(engine);
  };
  app.checkOptions = CheckSelection;
  return cb::RunCrayonbox(argc, argv, app);
}
