// A model addon host (with its sets and addons) from outside bytes, put on
// the model of a test renderable: the addons' editor operations, then the
// renderable's addon data made and removed. Every piece of data refers to
// the renderable and is removed once.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Fuzz/ModelAddonHostFuzzing.h"

namespace {

void Start(void) {
  mdlFuzzStart();
  mdlFuzzDeclareAddonKinds();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  Start();
  Ptr<CModelAddonHost> pmah = mdlFuzzMakeSeedAddonHost();
  fuzzWriteSeed("ModelAddonHostFuzz", "two-sets", mdlFuzzWrittenBytes(mdTypeOf<CModelAddonHost>(), pmah.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  Start();
  (void)mdlFuzzModelAddonHost(pubData, ctBytes);
  return 0;
}
