// Any bytes as a benchmark run's measures through its report
// (BenchmarkReportFuzzing.h).

#include "Debug/Fuzz/BenchmarkReportFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>
#include <string>

// With no seed folder set, it returns 0 and fuzzing goes on as usual.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = dbgBenchmarkReportSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("BenchmarkReportFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  // Ends the process here, so a seed-writing run never goes on to fuzz.
  exit(0);
}

// A 52-byte input gives five section sums, the run's ticks and one frame time; 48 bytes leave no
// frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  dbgFuzzBenchmarkReport(pubData, ctBytes);
  return 0;
}
