// A destruction holder (".dtn") from outside bytes, read through the
// metadata reader and kept for each platform mask in turn.

#include "Engine/Model/Fuzz/DestructionHolderFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CDestructionHolder> pdh = dtnFuzzSeedHolder();
  fuzzWriteSeed("DestructionHolderFuzz", "holder", mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  dtnFuzzHolder(pubData, ctBytes);
  return 0;
}
