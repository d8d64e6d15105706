// Any bytes as the player profile in the store's remote storage.

#include "Network/Fuzz/RemoteProfileFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  netfuzzRemoteProfile(pubData, ctBytes);
  return 0;
}
