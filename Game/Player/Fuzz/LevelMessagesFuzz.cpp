// Fuzz entry of a level's info file from any bytes, read for the level's
// assistant messages (see LevelMessagesFuzzing.h).

#include "Game/Player/Fuzz/LevelMessagesSeeds.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &seed : nmhLevelMessagesSeeds()) fuzzWriteSeed("LevelMessagesFuzz", seed.first, seed.second);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 16 * 1024) return 0;
  (void)nmhFuzzLevelMessages(pubData, ctData);
  return 0;
}
