// Fuzz entry of damagers, environment damagers and the message, voice and
// music holders: the first byte picks the kind, the rest are its placed
// settings; the entity is triggered and stepped for 10 s
// (LogicHoldersFuzzing.h).

#include "Game/LevelLogic/Fuzz/LogicHoldersFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("LogicHoldersFuzz", "damager", lhfFuzzSeed(LHF_DAMAGER));
  fuzzWriteSeed("LogicHoldersFuzz", "healing-area", lhfFuzzSeed(LHF_ENVIRONMENT_DAMAGER));
  fuzzWriteSeed("LogicHoldersFuzz", "message-holder", lhfFuzzSeed(LHF_MESSAGE_HOLDER));
  fuzzWriteSeed("LogicHoldersFuzz", "voice-holder", lhfFuzzSeed(LHF_VOICE_HOLDER));
  fuzzWriteSeed("LogicHoldersFuzz", "music-changer", lhfFuzzSeed(LHF_MUSIC_CHANGER));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  lhfFuzzLogicHolder(pubData, ctData);
  return 0;
}
