// The program's entry on the desktop: the app handed to the runner.
#include "main/CrayonboxApp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The threads that read pictures and store artwork each take memory of their own from the
  // allocator; two pools for them all keep a long session from holding the spare room of many.
  mallopt(M_ARENA_MAX, 2);
#endif
  return cb::RunCrayonbox(argc, argv, CrayonboxApp());
}
