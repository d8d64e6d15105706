// Destruction configurations from outside bytes: a holder of configurations
// read through the metadata reader, every configuration then spawned for a
// test model renderable in a world that takes debris and particle effect
// entities, and the pieces and effects cleared away again.

#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <vector>

namespace {

CScriptInterface *DcfNoInterface(void) { return nullptr; }

// The world the objects break in and the broken object's renderable, made
// once.
CModelRenderable *DcfRenderable(void) {
  static CModelRenderable *pmr = nullptr;
  if (pmr != nullptr) return pmr;
  fuzzDeclareEngine();
  prjRegisterCollisionCategories();
  scrSetInterfaceFactory(&DcfNoInterface);
  CResourceFile *prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"), prfModule, 0x16013);
  CEntityClass::RegisterInModule(
    new (mdTypeOf<CEntityClass>()) CEntityClass("CParticleEffectEntity", "CParticleEffectProperties"), prfModule, 1);
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  static CTestWorldInfo wi;
  wldSetWorldInfo(&wi);
  static Ptr<CModelConfiguration> pmcObject = tstBoxMechanismModel(1.0f);
  pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(pmcObject.Get());
  pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  return pmr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  DcfRenderable();
  Ptr<CDestructionHolder> pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pdh->dh_cdcConfigs.Add(pdc);
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDistributionSphere *pdds = new (mdTypeOf<CDFXDistributionSphere>()) CDFXDistributionSphere;
  pdds->dfxds_ctPlacements = 6;
  pdfx->bde_pdepDistribution = pdds;
  Ptr<CModelConfiguration> pmcPiece = tstBoxMechanismModel(1.0f);
  for (INDEX i = 0; i < 2; i++) {
    CWeightedModel &wm = pdfx->dfxd_awmWeightedModels.Push();
    wm.wm_iWeight = 1 + i;
    wm.wm_pmcModelConfiguration = pmcPiece;
    wm.wm_fStretchMin = 0.5f;
    wm.wm_fStretchMax = 1.5f;
    wm.wm_fMaxVelocity = 10.0f;
    wm.wm_fMaxRotation = 180.0f;
    wm.wm_fLifeMax = 3.0f;
    wm.wm_dcCollision = i == 0 ? DC_COLLIDE_WITH_SOLIDS : DC_COLLIDE_WITH_EVERYTHING;
    wm.wm_doDisturbVelocity.do_fHMax = 20.0f;
  }
  pdc->dc_cdeEffects.Add(pdfx);
  // Two weighted atoms, one of them looping, at four placements of a box.
  CDFXParticles *pdfxp = new (mdTypeOf<CDFXParticles>()) CDFXParticles;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_ctPlacements = 4;
  pdfxp->bde_pdepDistribution = pddb;
  pdfxp->dfxp_bMultiplyWithModelStretch = TRUE;
  for (INDEX i = 0; i < 2; i++) {
    CWeightedParticlesEffect &wpe = pdfxp->dfxp_awpefWeightedParticleEffects.Push();
    wpe.wpe_iWeight = 2 - i;
    wpe.wpe_fStretch = 0.5f + i;
    wpe.wpe_pefEffect = new (mdTypeOf<CEffect>()) CEffect;
    wpe.wpe_pefEffect->ef_fxltLifeType = i == 0 ? FXLT_ONCE : FXLT_LOOPING;
    wpe.wpe_pefEffect->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
  }
  pdc->dc_cdeEffects.Add(pdfxp);
  fuzzWriteSeed("DestructionConfigFuzz", "debrisAndParticles", mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CModelRenderable *pmr = DcfRenderable();
  Ptr<CDestructionHolder> pdh = texFuzzReadObject<CDestructionHolder>(pubData, ctBytes);
  if (pdh.Get() == nullptr) return 0;
  for (INDEX i = 0; i < pdh->dh_cdcConfigs.Count(); i++) {
    CDestructionConfig *pdc = pdh->dh_cdcConfigs[i];
    if (pdc == nullptr) continue;
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = pmr;
    dep.dep_vVelocity = Vector3f(0, 1, 2);
    dep.dep_bFirstLoopInCascade = TRUE;
    pdc->Spawn(&dep);
  }
  // The pieces and effects made go before the configurations that name
  // their models and effects.
  CWorld *pwo = wldGetCurrentWorld();
  std::vector<CEntity *> apen;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) apen.push_back(pwo->wo_cenEntities[i]);
  for (CEntity *pen : apen) pen->Delete();
  return 0;
}
