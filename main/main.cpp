// The program's entry on the desktop: the app handed to the runner.
#include "main/CrayonboxApp.h"

int main(int argc, char** argv) { return cb::RunCrayonbox(argc, argv, CrayonboxApp()); }
