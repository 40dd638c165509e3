// The program's entry: the app's scenes and its start, handed to the runner.
#include "app/canvas/TextureStore.h"
#include "app/shell/AppStart.h"
#include "layouts/Scenes.h"
#include "main/AppRunner.h"
#include "main/SelectionCheck.h"

int main(int argc, char** argv) {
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
