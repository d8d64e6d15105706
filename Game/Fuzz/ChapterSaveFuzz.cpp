// Fuzz entry of the chapter save: any bytes as a stored level status,
// installed in a test world with three chapters and applied by every boot
// of them (see ChapterSaveFuzzing.h).

#include "Game/Fuzz/ChapterSaveFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ChapterSaveFuzz", "status", gamFuzzChapterSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 256 * 1024) return 0;
  gamFuzzChapterSave(pubData, ctData);
  return 0;
}
