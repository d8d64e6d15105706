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

Ptr<CModelAddonHost> SeedHost(void) {
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  pmah->mah_idName = IDENT("Lamps");
  for (INDEX iSet = 0; iSet < 2; iSet++) {
    Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
    for (INDEX iAddon = 0; iAddon < 2; iAddon++) {
      CFuzzAddon *pfa = new (mdTypeOf<CFuzzAddon>()) CFuzzAddon;
      pfa->bma_idName = IDENT(iAddon == 0 ? "Glow" : "");
      pfa->bma_qvPlacement = QuatVect(Quaternion(0, 0, 0.6f, 0.8f), Vector3f(0, 1.0f + iAddon, 0));
      if (iSet == 1 && iAddon == 1) pfa->bma_vStretch.x = -1.0f;
      pmas->mas_cbmaAddons.Add(pfa);
    }
    pmah->mah_apmasAddonSets.Push() = pmas;
  }
  return pmah;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  Start();
  Ptr<CModelAddonHost> pmah = SeedHost();
  fuzzWriteSeed("ModelAddonHostFuzz", "two-sets", mdlFuzzWrittenBytes(mdTypeOf<CModelAddonHost>(), pmah.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  Start();
  (void)mdlFuzzModelAddonHost(pubData, ctBytes);
  return 0;
}
