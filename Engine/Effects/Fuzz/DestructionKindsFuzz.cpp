// Destruction effects from outside bytes: any kind read through the
// metadata reader, spawned for a model renderable in the world objects
// break in (a floor, a wall, two living players with HUDs, decals and a
// running simulation), as the first and as a later destruction of a cascade.

#include "Engine/Effects/Fuzz/DestructionFuzzing.h"
#include "Engine/Effects/Destruction/Kinds/DFXDecal.h"
#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"

namespace {

CScriptInterface *DkfNoInterface(void) { return nullptr; }

// The world the objects break in, made once.
CDfxFuzzWorld &DkfWorld(void) {
  static CDfxFuzzWorld *pdfw = nullptr;
  if (pdfw != nullptr) return *pdfw;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  pdfw = new CDfxFuzzWorld(&DkfNoInterface);
  return *pdfw;
}

// Five placements on a sphere around the object.
void DkfSpread(CBaseDFX &dfx) {
  dfx.bde_pdepDistribution = new (mdTypeOf<CDFXDistributionSphere>()) CDFXDistributionSphere;
}

void DkfWriteSeed(const char *strName, CBaseDFX *pdfx) {
  fuzzWriteSeed("DestructionKindsFuzz", strName, mdlFuzzWrittenBytes(pdfx->mdGetDataType(), pdfx));
  obDeleteObject(pdfx);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  DkfWorld();
  CDFXParticles *pdfxp = new (mdTypeOf<CDFXParticles>()) CDFXParticles;
  for (INDEX iWeight : {1, 1, 2}) {
    CWeightedParticlesEffect &wpe = pdfxp->dfxp_awpefWeightedParticleEffects.Push();
    wpe.wpe_iWeight = iWeight;
    wpe.wpe_pefEffect = new (mdTypeOf<CEffect>()) CEffect;
  }
  DkfSpread(*pdfxp);
  DkfWriteSeed("particles", pdfxp);
  CDFXShaker *pdfxs = new (mdTypeOf<CDFXShaker>()) CDFXShaker;
  DkfSpread(*pdfxs);
  DkfWriteSeed("shaker", pdfxs);
  CDFXSound *pdfxsnd = new (mdTypeOf<CDFXSound>()) CDFXSound;
  pdfxsnd->dfxs_iConeAngle = 90;
  DkfWriteSeed("sound", pdfxsnd);
  DkfWriteSeed("fastlight", new (mdTypeOf<CDFXFastLight>()) CDFXFastLight);
  CDFXDecal *pdfxd = new (mdTypeOf<CDFXDecal>()) CDFXDecal;
  pdfxd->dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  pdfxd->dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  DkfWriteSeed("decal", pdfxd);
  CDFXGroundFX *pdfxg = new (mdTypeOf<CDFXGroundFX>()) CDFXGroundFX;
  pdfxg->dfxg_idGroundEffect = IDENT("Dust");
  DkfSpread(*pdfxg);
  DkfWriteSeed("ground", pdfxg);
  CDFXHUDBloodSpray *pdfxbs = new (mdTypeOf<CDFXHUDBloodSpray>()) CDFXHUDBloodSpray;
  pdfxbs->dfx_phbspEffectParams = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
  pdfxbs->dfx_phbspEffectParams->hbsp_ctMaxStains = 8;
  pdfxbs->dfx_phbspEffectParams->hbsp_fMaxDistance = 10.0f;
  for (INDEX i = 0; i < 2; i++) {
    CHUDBloodSprayStain &hbss = pdfxbs->dfx_phbspEffectParams->hbsp_ahbssStains.Push();
    hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    hbss.hbss_fMaxDistance = 10.0f;
  }
  DkfWriteSeed("bloodspray", pdfxbs);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CDfxFuzzWorld &dfw = DkfWorld();
  CBaseDFX *pdfx = texFuzzReadObject<CBaseDFX>(pubData, ctBytes);
  if (pdfx == nullptr) return 0;
  dfxFuzzSpawn(*pdfx, dfw.dfw_pmr, *dfw.dfw_pwo);
  pdfx->GetEditorBox(0);
  obDeleteObject(pdfx);
  // The players' screens are wiped for the next input.
  for (CDfxTestPlayer *ppl : dfw.dfw_apPlayers) ppl->tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  return 0;
}
