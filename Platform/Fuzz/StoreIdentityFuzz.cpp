// Any bytes as the store service's identity file.

#include "Platform/Fuzz/StoreFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  SStoreIdentity si;
  si.si_uqUser = stoMakeUserID(0x1234);
  si.si_strPersona = "Player";
  fuzzWriteSeed("StoreIdentityFuzz", "identity", stoWriteIdentity(si));
  si.si_strPersona = "";
  // The record is used again, so both seeds carry the same user ID and differ in the persona
  // alone.
  fuzzWriteSeed("StoreIdentityFuzz", "no-name", stoWriteIdentity(si));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // 4096 bytes still go in; a longer input is skipped before a folder and a file are made for it.
  if (ctSize > 4096) return 0;
  stofuzzIdentity(pubData, ctSize);
  return 0;
}
