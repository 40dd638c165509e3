// The benchmark program's entry point; the benchmarks themselves live beside it, one file per area.
// They run on the desktop's parts (SQLite, curl, libspng, FreeType, OpenSSL), as the app does.
#include <benchmark/benchmark.h>

#include "engine/backends/desktop/DesktopParts.h"

int main(int argc, char** argv) {
  cb::UseDesktopParts();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
