#pragma once
// Destruction configurations for the fuzz entry point and the tests that run
// it: a holder whose configuration has an effect of every kind, and the play
// of every configuration read from outside bytes in the world objects break
// in, with the editor's drawing, box and pick of each effect.

#include "Engine/Effects/Fuzz/DestructionFuzzing.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/Kinds/DFXDecal.h"
#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Game/Project/CollisionCategories.h"

// Every effect of the configuration played on the renderable as a breaking
// object plays it, first and later in a cascade; then the editor's drawing,
// box and pick of each effect on the current device. The entities made and
// the stains splashed go again. Returns the entities that were made.
inline INDEX dfxFuzzPlayConfig(CDestructionConfig &dc, CDfxFuzzWorld &dfw) {
  CModelRenderable *pmr = dfw.dfw_pmr;
  CWorld &wo = *dfw.dfw_pwo;
  const INDEX ctBefore = wo.wo_cenEntities.Count();
  for (BOOL bFirst : {TRUE, FALSE}) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = pmr;
    dep.dep_vVelocity = Vector3f(0, 1, 2);
    dep.dep_bFirstLoopInCascade = bFirst;
    dep.dep_fModelStretch = bFirst ? 1.0f : 3.0f;
    dc.Spawn(&dep);
  }
  for (INDEX i = 0; i < dc.dc_cdeEffects.Count(); i++) {
    CBaseDFX *pdfx = dc.dc_cdeEffects[i];
    if (pdfx == nullptr) continue;
    const INDEX iSeed = pdfx->GetSeed(pmr);
    pdfx->RenderInEditor(pmr);
    const Box3f boxModel = pmr != nullptr ? pmr->GetBoundingBox() : Box3f::Empty();
    pdfx->GetEditorBox(iSeed, boxModel);
    FLOAT fNearest = 1e6f;
    pdfx->TestEditorRay(Ray3f(Vector3f(0, 2, 20), Vector3f(0, 0, -1)), 0.0f, fNearest, iSeed, boxModel);
  }
  // The pieces and effects made go before the configuration that names
  // their models and effects.
  const INDEX ctMade = wo.wo_cenEntities.Count() - ctBefore;
  while (wo.wo_cenEntities.Count() > ctBefore) wo.wo_cenEntities[wo.wo_cenEntities.Count() - 1]->Delete();
  for (CDfxTestPlayer *ppl : dfw.dfw_apPlayers) ppl->tp_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
  return ctMade;
}

// The fuzz entry points' world, made once with the program's types and
// without scripts.
inline CDfxFuzzWorld &dfxFuzzWorldOnce(void) {
  static CDfxFuzzWorld *pdfw = nullptr;
  if (pdfw != nullptr) return *pdfw;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  prjRegisterCollisionCategories();
  pdfw = new CDfxFuzzWorld([]() -> CScriptInterface * { return nullptr; });
  return *pdfw;
}

// One input: every configuration of the holder in the bytes, if any, played.
inline void dfxFuzzConfigs(const uint8_t *pubData, size_t ctBytes, CDfxFuzzWorld &dfw) {
  Ptr<CDestructionHolder> pdh = texFuzzReadObject<CDestructionHolder>(pubData, ctBytes);
  if (pdh.Get() == nullptr) return;
  for (INDEX i = 0; i < pdh->dh_cdcConfigs.Count(); i++) {
    if (pdh->dh_cdcConfigs[i] != nullptr) dfxFuzzPlayConfig(*pdh->dh_cdcConfigs[i], dfw);
  }
}

// A configuration of an effect of every kind, each over a distribution of
// its own: debris of two weighted box models, two weighted atoms (one of
// them looping), a shake, a sound cone, a fast light, a decal, a ground
// effect and blood for the players near by.
inline CDestructionHolder *dfxFuzzSeedConfigs(void) {
  CDestructionHolder *pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pdh->dh_cdcConfigs.Add(pdc);
  const auto Sphere = [](CBaseDFX &dfx, INDEX ct) {
    CDFXDistributionSphere *pdds = new (mdTypeOf<CDFXDistributionSphere>()) CDFXDistributionSphere;
    pdds->dfxds_ctPlacements = ct;
    dfx.bde_pdepDistribution = pdds;
  };
  CDFXDebris *pdfxDebris = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  Sphere(*pdfxDebris, 6);
  Ptr<CModelConfiguration> pmcPiece = tstBoxMechanismModel(1.0f);
  for (INDEX i = 0; i < 2; i++) {
    CWeightedModel &wm = pdfxDebris->dfxd_awmWeightedModels.Push();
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
  pdc->dc_cdeEffects.Add(pdfxDebris);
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
  CDFXShaker *pdfxShaker = new (mdTypeOf<CDFXShaker>()) CDFXShaker;
  Sphere(*pdfxShaker, 2);
  pdc->dc_cdeEffects.Add(pdfxShaker);
  CDFXSound *pdfxSound = new (mdTypeOf<CDFXSound>()) CDFXSound;
  pdfxSound->dfxs_iConeAngle = 90;
  pdfxSound->dfxs_bShowRange = TRUE;
  pdc->dc_cdeEffects.Add(pdfxSound);
  CDFXFastLight *pdfxLight = new (mdTypeOf<CDFXFastLight>()) CDFXFastLight;
  pdfxLight->dfx_pflpFastLightParams->flp_fFallOff = 16.0f;
  Sphere(*pdfxLight, 3);
  pdc->dc_cdeEffects.Add(pdfxLight);
  CDFXDecal *pdfxDecal = new (mdTypeOf<CDFXDecal>()) CDFXDecal;
  pdfxDecal->dfxs_pdscDecalSpwanConfig = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  pdfxDecal->dfxs_pdscDecalSpwanConfig->dsc_pdcDecal = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdc->dc_cdeEffects.Add(pdfxDecal);
  CDFXGroundFX *pdfxGround = new (mdTypeOf<CDFXGroundFX>()) CDFXGroundFX;
  pdfxGround->dfxg_idGroundEffect = IDENT("Dust");
  Sphere(*pdfxGround, 5);
  pdc->dc_cdeEffects.Add(pdfxGround);
  CDFXHUDBloodSpray *pdfxBlood = new (mdTypeOf<CDFXHUDBloodSpray>()) CDFXHUDBloodSpray;
  pdfxBlood->dfx_phbspEffectParams = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
  pdfxBlood->dfx_phbspEffectParams->hbsp_ctMaxStains = 8;
  pdfxBlood->dfx_phbspEffectParams->hbsp_fMaxDistance = 10.0f;
  for (INDEX i = 0; i < 2; i++) {
    CHUDBloodSprayStain &hbss = pdfxBlood->dfx_phbspEffectParams->hbsp_ahbssStains.Push();
    hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    hbss.hbss_fMaxDistance = 10.0f;
  }
  pdc->dc_cdeEffects.Add(pdfxBlood);
  return pdh;
}
