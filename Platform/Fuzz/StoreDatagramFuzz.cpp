// Any bytes as a datagram at the store's directory and at an instance's
// peer socket (answers, notices and packets of other users).

#include "Platform/Fuzz/StoreFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (const auto &[strName, strBytes] : stofuzzDatagramSeeds()) fuzzWriteSeed("StoreDatagramFuzz", strName, strBytes);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > STO_WIRE_MAX_DATAGRAM) return 0;
  static CStoreFuzzInstance sfi;
  stofuzzDirectoryDatagram(pubData, ctSize);
  stofuzzPeerDatagram(sfi, pubData, ctSize);
  return 0;
}
