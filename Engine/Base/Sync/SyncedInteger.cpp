#include "Engine/Base/Sync/SyncedInteger.h"

std::atomic<ULONG> syn_ulTampered{0};

ULONG synCheckWord(ULONG ulValue) {
  // A fixed bijective mix: every bit of the value moves every bit of the word,
  // so a value written without its word almost never matches.
  ULONG ul = ulValue ^ 0x5BD1E995UL;
  ul ^= ul >> 16;
  ul *= 0x85EBCA6BUL;
  ul ^= ul >> 13;
  ul *= 0xC2B2AE35UL;
  ul ^= ul >> 16;
  return ul ^ 0xA5C3F00DUL;
}

BOOL CSyncedSLONG::Check(void) const {
  if (synCheckWord((ULONG)ss_slValue) == ss_ulCheck) return TRUE;
  syn_ulTampered.store(1, std::memory_order_relaxed);
  return FALSE;
}
