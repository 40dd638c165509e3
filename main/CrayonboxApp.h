// Crayonbox as the runner starts it: its scenes, its start and the check of the selection on the
// command line; the desktop's main() and the browser's both run this.
#pragma once

#include "main/AppRunner.h"

cb::AppDefinition CrayonboxApp();
