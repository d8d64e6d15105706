// Fuzz entry of the sound effect, the environment sound box and the static
// vibration: any bytes as the placed settings of one of them, read by the
// metadata reader, then the entity made from them initialised, booted,
// commanded, stepped, shut down and deleted (SoundVibrationFuzzing.h).

#include "Game/Fuzz/Environment/SoundVibrationFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SoundVibrationFuzz", "sound-effect-fall-off-below-hot-spot", svfSoundEffectSeed());
  fuzzWriteSeed("SoundVibrationFuzz", "environment-box-too-thin", svfEnvSFXSeed());
  fuzzWriteSeed("SoundVibrationFuzz", "vibration-too-strong", svfStaticVibrationSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  svfFuzzSoundVibration(pubData, ctData);
  return 0;
}
