// Destruction effects from outside bytes: any kind read through the
// metadata reader, spawned for a model renderable in the world objects
// break in (a floor, a wall, two living players with HUDs, decals and a
// running simulation), as the first and as a later destruction of a cascade.

#include "Engine/Effects/Fuzz/DestructionConfigFuzzing.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  dfxFuzzWorldOnce();
  // One seed of each kind, as a configuration of every kind holds them.
  Ptr<CDestructionHolder> pdh = dfxFuzzSeedConfigs();
  CDestructionConfig &dc = *pdh->dh_cdcConfigs[0];
  for (INDEX i = 0; i < dc.dc_cdeEffects.Count(); i++) {
    CBaseDFX *pdfx = dc.dc_cdeEffects[i];
    fuzzWriteSeed("DestructionKindsFuzz", pdfx->mdGetDataType()->GetNameText(),
                  mdlFuzzWrittenBytes(pdfx->mdGetDataType(), pdfx));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CDfxFuzzWorld &dfw = dfxFuzzWorldOnce();
  CBaseDFX *pdfx = texFuzzReadObject<CBaseDFX>(pubData, ctBytes);
  if (pdfx == nullptr) return 0;
  dfxFuzzSpawn(*pdfx, dfw.dfw_pmr, *dfw.dfw_pwo);
  pdfx->GetEditorBox(0, dfw.dfw_pmr->GetBoundingBox());
  obDeleteObject(pdfx);
  // The players' screens are wiped for the next input.
  for (CDfxTestPlayer *ppl : dfw.dfw_apPlayers) ppl->tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  return 0;
}
