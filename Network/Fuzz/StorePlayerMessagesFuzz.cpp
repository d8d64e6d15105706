// Any bytes as the player and voice messages the store environment hears.

#include "Network/Fuzz/StorePlayerMessagesFuzzing.h"
#include "Network/Fuzz/MessageFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  // User 7 is neither of the users 1 and 2 the server pass puts in its table, so the add brings in
  // a new identifier.
  CNMPlayerAdd nmpa;
  nmpa.Set(1, stoMakeUserID(7));
  CNMUsingVoice nmuv;
  nmuv.Set(1, stoMakeUserID(7), TRUE);
  CNMVoiceMute nmvm;
  nmvm.SetUsers(stoMakeUserID(7), stoMakeUserID(1));
  CNMVoiceData nmvd;
  const UBYTE aub[4] = {1, 2, 3, 4};
  nmvd.SetVoiceData(1, 4, aub);
  CNMPlayerRemove nmpr;
  nmpr.Set(1, stoMakeUserID(7));
  // The order matters: the add comes before the voice messages that use player 1, and the remove
  // is last.
  fuzzWriteSeed("StorePlayerMessagesFuzz", "join-talk-leave", netfuzzPackMessages({&nmpa, &nmuv, &nmvm, &nmvd, &nmpr}));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // Within this limit, at most 64 messages are taken from one input.
  if (ctSize > 8192) return 0;
  netfuzzStorePlayerMessages(pubData, ctSize);
  return 0;
}
