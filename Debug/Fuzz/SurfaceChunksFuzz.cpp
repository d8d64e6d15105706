// Any bytes as a surface map (".srf") read into a terrain layer
// (SurfaceChunksFuzzing.h).

#include "Debug/Fuzz/SurfaceChunksFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = dbgSurfaceChunkSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("SurfaceChunksFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  dbgFuzzSurfaceChunks(pubData, ctBytes);
  return 0;
}
