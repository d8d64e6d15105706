// Destruction effects from outside bytes: any kind read through the
// metadata reader, spawned for a model renderable in a world with a floor
// and a wall, two living players with HUDs, decals and a running
// simulation, as the first and as a later destruction of a cascade.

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
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

CScriptInterface *DkfNoInterface(void) { return nullptr; }

struct SDkfWorld {
  CWorld *dw_pwo = nullptr;
  CModelRenderable *dw_pmr = nullptr;
  CDfxTestPlayer *dw_apPlayers[2] = {nullptr, nullptr};
};

// The world the objects break in, made once.
SDkfWorld &DkfWorld(void) {
  static SDkfWorld dw;
  if (dw.dw_pwo != nullptr) return dw;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  scrSetInterfaceFactory(&DkfNoInterface);
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  dfxRegisterEffectEntityClasses(prfModule);
  static CRecordingSoundSystem rss(Time{10 * TIM_ONESECOND});
  static CSimulation sim;
  sim.sim_tmCurrent = Time{10 * TIM_ONESECOND};
  simSetCurrentSimulation(&sim);
  dw.dw_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(dw.dw_pwo, FALSE);
  CDecalGroupHolder *pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  pdgh->dgh_adgcGroups.New(1);
  pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("DestructionDecal");
  pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 4;
  decSetGlobalDecalGroups(pdgh);
  renSetUpCurrentWorldDecals();
  // A floor under the object and a wall before it.
  const struct {
    Vector3f vCentre, vSize;
  } aboxes[] = {{Vector3f(0, -1, 0), Vector3f(50, 2, 50)}, {Vector3f(0, 0, -5), Vector3f(50, 50, 2)}};
  for (const auto &box : aboxes) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, box.vSize.x, box.vSize.y, box.vSize.z));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), box.vCentre));
    phu->Activate();
  }
  static CDfxTestPlayer plA, plB;
  static CDfxTestGameInfo gi;
  static CDfxTestWorldInfo wi;
  gi.tgi_apPlayers[0] = dw.dw_apPlayers[0] = &plA;
  gi.tgi_apPlayers[1] = dw.dw_apPlayers[1] = &plB;
  wi.twi_pgi = &gi;
  wldSetWorldInfo(&wi);
  dw.dw_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  dw.dw_pmr->as_ulFlags |= ASF_OWNERLESS;
  dw.dw_pmr->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  return dw;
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
  SDkfWorld &dw = DkfWorld();
  CBaseDFX *pdfx = texFuzzReadObject<CBaseDFX>(pubData, ctBytes);
  if (pdfx == nullptr) return 0;
  dfxFuzzSpawn(*pdfx, dw.dw_pmr, *dw.dw_pwo);
  pdfx->GetEditorBox(0, dfx_boxUnit);
  obDeleteObject(pdfx);
  // The players' screens are wiped for the next input.
  for (CDfxTestPlayer *ppl : dw.dw_apPlayers) ppl->tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  return 0;
}
