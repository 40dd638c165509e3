#include "main/CrayonboxApp.h"

#include "app/canvas/TextureStore.h"
#include "app/shell/AppStart.h"
#include "layouts/Scenes.h"
#include "main/SelectionCheck.h"

cb::AppDefinition CrayonboxApp() {
  cb::AppDefinition app;
  app.buildList = layout::BuildList();
  app.start = [](cb::Engine& engine) {
    // What a store killed half-way left behind is put right before the book shows it.
    TextureStore::TidyFolder(engine);
    StartCrayonbox(engine);
  };
  app.checkOptions = CheckSelection;
  return app;
}
