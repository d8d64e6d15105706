/*
 * Runs an effect at a place by forwarding to one owned particle instance per particle effect.
 * SetEffect builds the instances, StartEffect resets them and opens emission, and Render draws
 * them with shared parameters. Emission and dying time are not counted down but worked out on
 * demand from the stored start and stop times and the current simulation time.
 */
#include "Engine/Effects/EffectInstance.h"
#include "Engine/Effects/ParticleRendering.h"
#include "Game/Project/ProjectTimer.h"
#include <algorithm>

CEffectInstance::~CEffectInstance() { DeleteInstances(); }

void CEffectInstance::DeleteInstances(void) {
  for (INDEX i = 0; i < ei_apeiInstances.Count(); i++) delete ei_apeiInstances[i];
  ei_apeiInstances.PopAll();
}

void CEffectInstance::RecordPlacement(const QuatVect &qv) {
  // A full history drops its oldest entry: a, b, c, d becomes b, c, d before the new one is
  // pushed.
  if (ei_aqvPlacements.Count() >= EI_PLACEMENT_HISTORY) {
    for (INDEX i = 1; i < ei_aqvPlacements.Count(); i++) ei_aqvPlacements[i - 1] = ei_aqvPlacements[i];
    ei_aqvPlacements.Pop();
  }
  ei_aqvPlacements.Push(qv);
}

void CEffectInstance::SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower, const Box3f &boxAbs,
                                const QuatVect &qvPlacement) {
  (void)boxAbs;
  ei_pefEffect = pef;
  ei_fEffectStretch = fStretch;
  ei_fEffectPower = fPower;
  // Done before the null test, so setting no effect also leaves no old instances or placements
  // behind.
  DeleteInstances();
  ei_aqvPlacements.PopAll();
  CEffect *pefSet = ei_pefEffect.Get();
  if (pefSet == nullptr) return;
  for (INDEX i = 0; i < pefSet->ef_cpeParticleEffects.Count(); i++) {
    CParticleEffectInstance *ppei = pefSet->ef_cpeParticleEffects[i]->CreateInstance();
    // A skipped particle effect leaves no gap, so indices into ei_apeiInstances need not match
    // those of the effect's list.
    if (ppei == nullptr) continue;
    ppei->Reset(qvPlacement);
    ei_apeiInstances.Push(ppei);
  }
  RecordPlacement(qvPlacement);
}

void CEffectInstance::StartEffect(BOOL bWarmStart, const QuatVect &qvPlacement) {
  ei_bEffectStarted = TRUE;
  Reset(qvPlacement);
  EnableEmitting(bWarmStart, qvPlacement);
}

// Effect and instances are kept, so StartEffect can follow without another SetEffect.
void CEffectInstance::StopEffect(void) {
  ei_bEffectStarted = FALSE;
  Clear();
}

void CEffectInstance::EnableEmitting(BOOL bWarmStart, const QuatVect &qvPlacement) {
  (void)qvPlacement;
  if (ei_pefEffect.Get() == nullptr) return;
  ei_bWarmStartup = bWarmStart;
  // Without a current project timer the former start time stays.
  if (prjGetCurrentTimer() != nullptr) ei_tmEmissionStart = tim_tmCurrentTime;
  // The largest time stands for no stop, which keeps IsEmitting true until DisableEmitting.
  ei_tmEmissionStop = Time{INT64_MAX};
}

// The started flag stays set, so GetDyingTime goes on counting.
void CEffectInstance::DisableEmitting(void) { ei_tmEmissionStop = tim_tmCurrentTime; }

void CEffectInstance::Clear(void) {
  for (INDEX i = 0; i < ei_apeiInstances.Count(); i++) ei_apeiInstances[i]->Clear();
}

void CEffectInstance::Reset(const QuatVect &qvPlacement) {
  for (INDEX i = 0; i < ei_apeiInstances.Count(); i++) ei_apeiInstances[i]->Reset(qvPlacement);
  ei_aqvPlacements.PopAll();
  RecordPlacement(qvPlacement);
}

void CEffectInstance::OnPlacementChanged(const QuatVect &qvNew) {
  // Reading the counted pointer follows a reloaded effect to its successor
  // (the new one referenced, the old one released).
  CEffect *pef = ei_pefEffect.Get();
  // The effect is read before this test, so an instance that is not started follows a reload too.
  if (!ei_bEffectStarted || pef == nullptr) return;
  RecordPlacement(qvNew);
}

FLOAT CEffectInstance::GetExistanceTime(void) const {
  const CEffect *pef = ei_pefEffect.Get();
  return pef != nullptr ? pef->GetExistanceTime() : 0.0f;
}

FLOAT CEffectInstance::GetDyingTime(void) const {
  const CEffect *pef = ei_pefEffect.Get();
  if (pef == nullptr || !ei_bEffectStarted) return 0.0f;
  const FLOAT fExistance = pef->GetExistanceTime();
  if (pef->ef_ekKind == EK_PERMANENT) return fExistance;
  // Counted from the emission start, not the stop: an existence time of 3 s gives 1.8 after 1.2 s
  // and 0 after 5 s.
  return std::max(0.0f, fExistance - timToSeconds(tim_tmCurrentTime - ei_tmEmissionStart));
}

BOOL CEffectInstance::IsEmitting(void) const {
  // The strict comparison ends emission at the very time DisableEmitting stored.
  return ei_bEffectStarted && tim_tmCurrentTime < ei_tmEmissionStop;
}

void CEffectInstance::Render(Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity,
                             FLOAT fLODDistance, FLOAT fLODSizeDistance, CModelRenderable *pmrOwner) {
  RecordPlacement(qvPlacement);
  if (ei_pefEffect.Get() == nullptr) return;
  SParticleRenderParams prp;
  prp.prp_boxAbs = boxAbs;
  prp.prp_qvPlacement = qvPlacement;
  prp.prp_vVelocity = vVelocity;
  prp.prp_fLODDistance = fLODDistance;
  prp.prp_fLODSizeDistance = fLODSizeDistance;
  prp.prp_fStretch = ei_fEffectStretch;
  prp.prp_fPower = ei_fEffectPower;
  prp.prp_fAge = timToSeconds(tim_tmCurrentTime - ei_tmEmissionStart);
  prp.prp_bBatched = ei_bBatched && prt_bAllowBatching;
  prp.prp_bOnGround = ei_bOnGround;
  prp.prp_pmrOwner = pmrOwner;
  // The batching mode is shared beyond this instance, so the former one is put back after drawing.
  const BOOL bWasBatching = prtIsBatching();
  prtSetBatching(prp.prp_bBatched);
  // All instances get the same prp, so each grows the box left by the one before.
  for (INDEX i = 0; i < ei_apeiInstances.Count(); i++) ei_apeiInstances[i]->Render(prp);
  prtSetBatching(bWasBatching);
  boxAbs = prp.prp_boxAbs;
}
