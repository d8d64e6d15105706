// Any bytes as the old portal bit array of a visibility sector, upgraded to
// polygon flags as a read of old data does (VisibilitySectorFuzzing.h).

#include "Engine/Model/Fuzz/VisibilitySectorFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const std::vector<std::string> astrSeeds = visFuzzSectorSeeds();
  for (size_t i = 0; i < astrSeeds.size(); i++) {
    fuzzWriteSeed("VisibilitySectorFuzz", "seed" + std::to_string(i), astrSeeds[i]);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  visFuzzUpgradeSector(pubData, ctBytes);
  return 0;
}
