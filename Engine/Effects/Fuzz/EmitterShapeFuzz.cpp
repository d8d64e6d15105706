// Emitter shapes of every kind from outside bytes, prepared (the bones on a
// renderable whose skeleton comes from the input too) and asked for
// placements; finite inputs give finite placements.

#include "Engine/Effects/Fuzz/EmitterShapeFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  texFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  const char *astrKinds[] = {"box", "sphere", "cylinder", "bones"};
  for (UBYTE ubKind = 0; ubKind < 4; ubKind++) fuzzWriteSeed("EmitterShapeFuzz", astrKinds[ubKind], fxFuzzEmitterShapeSeed(ubKind));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  fxFuzzEmitterShape(pubData, ctBytes);
  return 0;
}
