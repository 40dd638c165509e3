// The program's entry: the app's scenes and its start, handed to the runner.
#include "app/shell/AppStart.h"
#include "layouts/Scenes.h"
#include "main/AppRunner.h"

int main(int argc, char** argv) {
  cb::AppDefinition app;
  app.buildList = layout::BuildList();
  app.start = StartCrayonbox;
  return cb::RunCrayonbox(argc, argv, app);
}
