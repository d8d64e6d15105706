// An anim host (".anh") from outside bytes: read through the metadata
// reader, then animations looked up by name through its sets, empty and
// missing references skipped.

#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  fuzzWriteSeed("AnimHostFuzz", "empty", mdlFuzzWrittenBytes(mdTypeOf<CAnimHost>(), pah.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CAnimHost> pah = texFuzzReadObject<CAnimHost>(pubData, ctBytes);
  if (pah.Get() == nullptr) return 0;
  for (const char *strName : {"Walk", "Nod", "", "Invalid"}) {
    const CAnimation *pan = CAnimHost::FindAnimation(pah, IDENT(strName));
    if (pan != nullptr) FUZZ_CHECK(pan->an_idAnimationName == IDENT(strName));
  }
  for (INDEX i = 0; i < pah->ah_aasiAnimSets.Count(); i++) pah->ah_aasiAnimSets[i].mdGetName();
  return 0;
}
