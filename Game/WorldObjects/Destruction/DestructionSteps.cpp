// The steps that breakable models share: bursts, phase effects and
// animations, range damage.

#include "Game/WorldObjects/Destruction/DestructionSteps.h"
#include "Game/Destruction/ModelDamageMultiplier.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <limits>

namespace {

// Types whose hit, when it breaks the model, breaks the following phases too.
BOOL CascadesOnBreak(EDamageType dmt) {
  return dmt == DMT_SAWING || dmt == DMT_CRUSHING || dmt == DMT_KICKING || dmt == DMT_SHOCKWAVE || dmt == DMT_ABYSS;
}

// The amount times the multiplier, truncated toward zero; what does not fit
// saturates, and a product that is no number counts as nothing.
SLONG MultipliedDamage(SLONG slAmount, FLOAT fMultiplier) {
  // The fraction is dropped: 15 times 0.5 is 7.5 and gives 7, and -7.5 gives -7.
  const DOUBLE d = std::trunc((DOUBLE)slAmount * (DOUBLE)fMultiplier);
  // Tested first because each comparison below is false for a NaN, which would then reach the
  // cast. Zero times an infinite multiplier is such a case.
  if (std::isnan(d)) return 0;
  // The limits are checked before the cast, since converting a floating-point value that does not
  // fit the integer type is undefined.
  if (d >= (DOUBLE)std::numeric_limits<SLONG>::max()) return std::numeric_limits<SLONG>::max();
  if (d <= (DOUBLE)std::numeric_limits<SLONG>::min()) return std::numeric_limits<SLONG>::min();
  return (SLONG)d;
}

// Relies on the known body types lying between these two enumerators. A type added outside that
// range counts as unknown and gets no multiplier.
BOOL IsKnownBodyType(ModelBodyType mbt) { return mbt >= MBT_FLESH && mbt <= MBT_HARD_WOOD; }

// A model's destruction data may name a damage type that does not exist
// (a damaged file); each such model is reported once.
BOOL IsNewBadDamageTypeModel(CModelConfiguration *pmc) {
  static CStaticStackArray<Handle<CModelConfiguration>> ahmcReported;
  // The whole list is searched before a slot is reused. Otherwise a model recorded further back
  // could take an earlier free slot and be reported twice.
  for (INDEX i = 0; i < ahmcReported.Count(); i++) {
    if (ahmcReported[i].Get() == pmc) return FALSE;
  }
  // Models gone leave their slots to new ones.
  for (INDEX i = 0; i < ahmcReported.Count(); i++) {
    if (ahmcReported[i].Get() == nullptr) {
      ahmcReported[i] = pmc;
      return TRUE;
    }
  }
  ahmcReported.Push() = pmc;
  return TRUE;
}

}  // namespace

CDestructionConfig *dstFirstDestructionConfig(CModelConfiguration *pmc) {
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  if (pdh == nullptr || pdh->dh_cdcConfigs.Count() == 0) return nullptr;
  return pdh->dh_cdcConfigs[0];
}

CModelDestructionCustomData *dstDestructionCustomData(CModelConfiguration *pmc) {
  CDestructionConfig *pdc = dstFirstDestructionConfig(pmc);
  return pdc != nullptr ? dynamic_cast<CModelDestructionCustomData *>(pdc->dc_pdcCustomData) : nullptr;
}

void dstReportLoop(CModelConfiguration *pmc) {
  conWarning("Model %1 features infinite destruction loop.\n", pmc != nullptr ? pmc->GetFileName() : CString(""));
}

BOOL dstAccumulateDamageBurst(CEntity *pen, CModelConfiguration *pmc, const CDamage &dmg, SLONG &slAccuDamage,
                              Time &tmLastDamage, BOOL &bCascade, const char *strClass) {
  // Set before the first return, so the caller can read it whatever the answer.
  bCascade = FALSE;
  CModelDestructionCustomData *pmdcd = dstDestructionCustomData(pmc);
  // A health of 0 is still breakable: the first applied damage of 1 passes it. Only a negative
  // health makes the model ignore hits.
  if (pmdcd == nullptr || pmdcd->mdcd_slHealth < 0) return FALSE;
  const EDamageType dmt = dmg.dmg_eType;

  FLOAT fMultiplier = 1.0f;
  if (IsKnownBodyType(pmdcd->mdcd_mbtBodyType)) {
    fMultiplier = GetModelDamageMultiplier(pmdcd->mdcd_mbtBodyType, dmt, dmg.dmg_henInflictor.Get());
  } else if (!pmdcd->mdcd_bBodyTypeReported) {
    // The flag sits in the model's destruction data, not in the entity, so entities sharing the
    // configuration warn once between them.
    pmdcd->mdcd_bBodyTypeReported = TRUE;
    conWarning("%1::OnReceiveDamage(): Model \"%2\" has unknown body type %3; its damage is not multiplied.\n",
               strClass, pmc->GetFileName(), (INDEX)pmdcd->mdcd_mbtBodyType);
  }
  const SLONG slApplied = MultipliedDamage(dmg.dmg_slAmount, fMultiplier);

  const Time tmNow = prjGetCurrentTime();
  // The gap is measured from the previous hit, not from the start of the burst. Hits at 0, 0.10
  // and 0.20 s form one burst, while a gap of 0.16 s starts a new one.
  if (tmNow - tmLastDamage > timFromSeconds(DST_DAMAGE_BURST_SECONDS)) slAccuDamage = 0;
  // Updated for a hit whose applied damage is 0 as well, so such hits also keep a burst going.
  tmLastDamage = tmNow;
  // Saturating keeps a huge burst from wrapping to a negative sum, which would never pass the
  // health.
  slAccuDamage = dmgSaturatedAdd(slAccuDamage, slApplied);

  // Placed before the comparison so that the text shows the sum including this hit, before a break
  // resets it.
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idModelDamage)) {
    QuatVect qvPlacement;
    pen->GetPlacement(qvPlacement);
    const Vector3f vAbove = qvPlacement.v + Vector3f(0, 1, 0) * 2.0f;
    CDebugViewPoint *pdvp =
      dbgGetDebugViewPoint(CMetaHandle(pen, pen->mdGetDataType()), IDENT("Text"), dbg_idModelDamage, "Model damage", vAbove);
    pdvp->do_strText = CString::PrintF("Model health: %1\n", (INDEX)pmdcd->mdcd_slHealth) +
                       CString::PrintF("Recived damage: %1\n", (INDEX)dmg.dmg_slAmount) +
                       CString::PrintF("Damage multiplier (%1 onto %2): %3\n",
                                       mdGetEnumValueName(IDENT("EDamageType"), dmt),
                                       mdGetEnumValueName(IDENT("ModelBodyType"), pmdcd->mdcd_mbtBodyType),
                                       fMultiplier) +
                       CString::PrintF("Applied damage: %1\n", (INDEX)slApplied) +
                       CString::PrintF("Accumulated damage: %1\n", (INDEX)slAccuDamage);
    pdvp->do_bDrawLabel = TRUE;
    pdvp->dvp_fRadius = 0.0f;
  }

  // The burst must exceed the health: with a health of 100, a sum of 100 holds and 101 breaks.
  if (!(pmdcd->mdcd_slHealth < slAccuDamage)) return FALSE;
  // The excess is dropped, not carried into the next phase. A hit of 250 against a health of 100
  // breaks this phase, and the following ones only through bCascade.
  slAccuDamage = 0;
  bCascade = CascadesOnBreak(dmt);
  return TRUE;
}

FLOAT dstAverageStretch(const Vector3f &vStretch) {
  // Absolute values make a mirrored axis count by its size: (1, -1, 1) gives 1, not a third.
  return (std::fabs(vStretch.x) + std::fabs(vStretch.y) + std::fabs(vStretch.z)) / 3.0f;
}

void dstSpawnPhaseEffects(CDestructionConfig *pdc, CModelRenderable *pmr, FLOAT fModelStretch, CEntity *penOwner,
                          const Vector3f &vVelocity, BOOL bFirstLoop, FLOAT fGravityMultiplier) {
  if (pdc == nullptr) return;
  // The record lives on this stack frame, so effects may use its address only until Spawn returns.
  CJorrDFXParams dep;
  dep.dep_pmrModelRenderable = pmr;
  dep.dep_fModelStretch = fModelStretch;
  dep.dep_penOwner = penOwner;
  dep.dep_vVelocity = vVelocity;
  dep.dep_bFirstLoopInCascade = bFirstLoop;
  dep.dep_fGravityMultiplier = fGravityMultiplier;
  dep.dep_fMinDistanceToDisappear = DST_DEBRIS_MIN_DISTANCE_TO_DISAPPEAR;
  pdc->Spawn(&dep);
}

void dstPlayPhaseAnimations(CModelRenderable *pmr, const CDestructionConfig *pdc) {
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr || pdc == nullptr) return;
  CAnimQueue *paq = &pmi->mi_aqAnimQueue;
  // Must come before the additions, which belong to the state it opens. It runs even when the
  // configuration names no animation, so a phase without any still gets a clear state.
  CAnimQueue::NewClearState(paq, 0.0f);
  if (!pdc->dc_idShakeAnimation.IsEmpty()) {
    CAnimQueue::AddAnim(paq, pdc->dc_idShakeAnimation, PAF_REMOVEONEND, 1.0f, 1.0f, 1);
  }
  if (!pdc->dc_idLifeAnimation.IsEmpty()) {
    CAnimQueue::AddAnim(paq, pdc->dc_idLifeAnimation, PAF_LOOPING, 1.0f, 1.0f, 0);
  }
}

// The answer tells whether the entity still exists, not whether damage was dealt, so the early
// returns without damage are TRUE.
BOOL dstInflictRangeDamage(CEntity *pen, CModelConfiguration *pmc, const char *strClass) {
  const CModelDestructionCustomData *pmdcd = dstDestructionCustomData(pmc);
  if (pmdcd == nullptr || pmdcd->mdcd_slRangeDamage <= 0) return TRUE;
  if (!dmtIsDefined(pmdcd->mdcd_dtDamageType)) {
    if (IsNewBadDamageTypeModel(pmc)) {
      conWarning("%1::OnDestroy(): Model %2 names the unknown damage type %3; it inflicts no range damage.\n",
                 strClass, pmc->GetFileName(), (INDEX)pmdcd->mdcd_dtDamageType);
    }
    return TRUE;
  }
  // Taken before the damage goes out, because the blast can lead to the deletion of this very
  // entity. Afterwards pen may dangle, so only the handle is asked. On FALSE the caller must not
  // touch its own members any more.
  const Handle<CEntity> henThis(pen);
  CDamageInflictor di;
  di.di_henInflictor = Handle<CEntity>(pen);
  InflictRangeDamage(di, nullptr, TRUE, pen, pmdcd->mdcd_slRangeDamage, pmdcd->mdcd_dtDamageType, IDENT(),
                     pmdcd->mdcd_fDamageHotSpot, pmdcd->mdcd_fDamageFalloff, pmdcd->mdcd_fForceImpulse,
                     pmdcd->mdcd_fForceImpulseUpRatio);
  return henThis.Get() != nullptr;
}

void dstContributeThroughDeathSpawner(CEntity *penDeathSpawner, CGameStats &gs, INDEX iMultiplier) {
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penDeathSpawner);
  if (pspn == nullptr) return;
  CEntity *penOwner = pspn->en_henOwner.Get();
  // Checked before the contribution below, which a multi-spawner would reach if it is an
  // SBaseEntity too. A spawner without an owner fails both casts and contributes nothing, without
  // a warning.
  if (dynamic_cast<CMultiSpawnerEntity *>(penOwner) != nullptr) {
    conWarning("Multispawner must not be used as death spawner!\n");
    return;
  }
  if (SBaseEntity *pen = dynamic_cast<SBaseEntity *>(penOwner)) pen->ContributeToGameTotalStats(gs, iMultiplier, TRUE);
}
