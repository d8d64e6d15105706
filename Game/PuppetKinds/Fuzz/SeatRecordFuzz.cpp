// Fuzz entry of seat records: any bytes as a seat with its ways to seat,
// then its description and its ways over indices around the list (see
// SeatRecordFuzzing.h).

#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SeatRecordFuzz", "seat", pkzSeatRecordSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  pkzFuzzSeatRecord(pubData, ctData);
  return 0;
}
