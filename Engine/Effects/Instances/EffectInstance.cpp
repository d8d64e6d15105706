/*
 * Plays one effect for one owner: it keeps the particle effect instances, the emission times and
 * the placement history from frame to frame. SetEffect binds the effect and fills a list that runs
 * parallel to the effect's own, so index i in both belongs together and a failed entry stays as
 * null. StartEffect then resets that state and opens the emission, and Render records the
 * placement before CEffect::RenderInstance reads the rest. While no project timer exists, the
 * start time holds a marker that RenderInstance later has replaced through LatchDeferredStart.
 */
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Effects/EffectConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Entities/Entity.h"
#include "Game/Project/Running/ProjectTimer.h"
#include <algorithm>
#include <cmath>

// The recorded placements of a movable emitter are this far apart.
#define EI_PLACEMENT_TICK 0.05f

CEffectInstance::CEffectInstance() {
  ei_cpeiParticleEffectInstances.SetAllocationStep(16);
  ei_amLastPlacements.SetAllocationStep(16);
}

CEffectInstance::~CEffectInstance() { DeleteParticleInstances(); }

void CEffectInstance::PrebakeEffect(void) {
  CEffect *pef = GetEffect();
  if (pef != nullptr) pef->UpdateFromParticleEffects();
}

void CEffectInstance::DeleteParticleInstances(void) {
  for (INDEX i = 0; i < ei_cpeiParticleEffectInstances.Count(); i++) {
    CParticleEffectInstance *ppei = ei_cpeiParticleEffectInstances[i];
    // Deleted through its own data type, since it was created from a type looked up by name and
    // may be of a derived class.
    if (ppei != nullptr) mdDeleteObject(ppei->mdGetDataType(), ppei);
  }
  ei_cpeiParticleEffectInstances.PopAll();
}

// A new object of the class named, when that class is a particle effect
// instance; null otherwise.
static CParticleEffectInstance *CreateParticleInstanceOfClass(const CString &strClass) {
  CDataType *pdt = mdFindDataTypeByName(strClass);
  CDataType *pdtBase = mdTypeOf<CParticleEffectInstance>();
  // The base class is compared separately from the derived ones. The static_cast below relies on
  // this test.
  if (pdt == nullptr || (pdt != pdtBase && !mdIsDerivedFrom(pdt, pdtBase))) return nullptr;
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  return static_cast<CParticleEffectInstance *>(mp.mp_pvObject);
}

BOOL CEffectInstance::CreateParticleInstances(CEffect &ef, const Box3f &boxAbs) {
  BOOL bSomeBatched = FALSE, bSomeNot = FALSE;
  for (INDEX i = 0; i < ef.ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef.ef_cpeParticleEffects[i];
    CParticleEffectInstance *ppei = nullptr;
    if (ppe != nullptr) {
      // The pairing goes by name alone: a particle effect of type CFoo needs a registered class
      // CFooInstance, otherwise its entry stays null and a warning is printed.
      const CString strClass = CString::PrintF("%1Instance", ppe->mdGetDataType()->GetNameText());
      ppei = CreateParticleInstanceOfClass(strClass);
      if (ppei == nullptr) {
        conWarning("Can't create object of class type %1 to create effect instance.", strClass);
      } else {
        ppei->Initialize(*ppe, boxAbs);
        (ppe->pe_bBatched ? bSomeBatched : bSomeNot) = TRUE;
      }
    }
    // A particle effect without an instance keeps its place, so that every
    // later one still runs with its own.
    ei_cpeiParticleEffectInstances.Add(ppei);
  }
  if (bSomeBatched && bSomeNot) {
    conError("Particle effect %1 (%2) has inconsistent batching flags on its subeffects!\n", ef.GetFileName(),
             CString::FromObjectAddress(&ef, ef.mdGetDataType()->GetNameText()));
  }
  // Mixed flags count as not batched, and so does an effect for which no instance could be made.
  return bSomeBatched && !bSomeNot;
}

BOOL CEffectInstance::SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower, Box3f &boxAbs,
                                const QuatVect &qvPlacement) {
  ei_pefEffect = pef;
  ei_bBatched = FALSE;
  CEffect *pefSet = GetEffect();
  // With a null effect the stretch, the power and boxAbs also stay as they were.
  if (pefSet == nullptr) return FALSE;
  ei_fEffectStretch = fStretch;
  ei_fEffectPower = fPower;
  boxAbs = mthTransformBox(qvPlacement.ToMatrix(), pefSet->ef_boxInitialBoundingBox);
  // The old instances must go first, because CreateParticleInstances appends and the new ones
  // would otherwise start at the wrong index.
  DeleteParticleInstances();
  ei_bBatched = CreateParticleInstances(*pefSet, boxAbs);
  return ei_bBatched;
}

BOOL CEffectInstance::SetEffect(CEffect *pef, FLOAT fStretch, FLOAT fPower) {
  Box3f boxAbs;
  return SetEffect(pef, fStretch, fPower, boxAbs, QuatVect::Identity());
}

BOOL CEffectInstance::SetEffect(CEffect *pef) { return SetEffect(pef, ei_fEffectStretch, ei_fEffectPower); }

INDEX CEffectInstance::StartEffect(BOOL bWarmStartup, const QuatVect &qvPlacement) {
  ei_bEffectStarted = TRUE;
  // Reset has to come before EnableEmitting: it sets the last recorded time to the deferred
  // marker, which would overwrite the current time that EnableEmitting stores for a movable
  // emitter.
  Reset();
  EnableEmitting(bWarmStartup, qvPlacement);
  return 1;
}

void CEffectInstance::StopEffect(void) {
  ei_bEffectStarted = FALSE;
  Clear();
}

void CEffectInstance::ApplyWarmStart(void) {
  CEffect *pef = GetEffect();
  if (pef == nullptr || pef->ef_fxltLifeType != FXLT_LOOPING || !ei_bWarmStartup) return;
  const FLOAT fAhead = pef->GetExistanceTime() + pef->ef_fEffectLifeTime;
  // Written as a negated comparison so that a NaN is refused as well. With an existence time of 3
  // s and a life time of 5 s, the start moves 8 s into the past.
  if (!(fAhead < 60.0f)) return;
  ei_tmStartedEmitting = ei_tmStartedEmitting - pfxSecondsToTime(fAhead);
}

void CEffectInstance::EnableEmitting(BOOL bWarmStartup, const QuatVect &qvPlacement) {
  CEffect *pef = GetEffect();
  if (pef == nullptr) return;
  ei_tmStoppedEmitting = EI_TIME_NEVER;
  // Kept in a field because a deferred start applies it only later, in LatchDeferredStart.
  ei_bWarmStartup = bWarmStartup;
  if (prjGetCurrentTimer() != nullptr) {
    ei_tmStartedEmitting = tim_tmCurrentTime;
    if (pef->ef_fxltLifeType == FXLT_ONCE) {
      ei_tmStoppedEmitting = ei_tmStartedEmitting + pfxSecondsToTime(pef->ef_fEffectLifeTime);
    } else {
      ApplyWarmStart();
    }
  } else {
    ei_tmStartedEmitting = EI_TIME_DEFERRED;
  }
  ei_tmLastFrame = tim_tmCurrentTime;
  if (pef->ef_bMovableEmitter && pef->ef_ctUsesLastPlacements > 0) {
    // Two copies: the recording interpolates from the newest to the next.
    const Matrix34f m = qvPlacement.ToMatrix();
    ei_amLastPlacements.Clear();
    // One entry more than the effect uses, because entry 0 follows the live placement. This is the
    // same limit RecordLastPlacements trims to.
    ei_amLastPlacements.Reserve(pef->ef_ctUsesLastPlacements + 1);
    ei_amLastPlacements.Push(m);
    ei_amLastPlacements.Push(m);
    ei_boxPlacements = Box3f(m.Translation(), m.Translation());
    ei_qvLastRecordedPlacement = qvPlacement;
    ei_tmLastRecordedPlacement = tim_tmCurrentTime;
  }
}

void CEffectInstance::DisableEmitting(void) { ei_tmStoppedEmitting = tim_tmCurrentTime; }

void CEffectInstance::Clear(void) {
  CEffect *pef = GetEffect();
  if (pef == nullptr) return;
  // The effect's list can differ in length from the instances, for example after a reload, so only
  // indices present in both are touched.
  const INDEX ct = std::min(pef->ef_cpeParticleEffects.Count(), ei_cpeiParticleEffectInstances.Count());
  for (INDEX i = 0; i < ct; i++) {
    if (ei_cpeiParticleEffectInstances[i] != nullptr) ei_cpeiParticleEffectInstances[i]->Clear();
  }
}

void CEffectInstance::Reset(void) {
  CEffect *pef = GetEffect();
  if (pef != nullptr) {
    const INDEX ctEffects = pef->ef_cpeParticleEffects.Count();
    const INDEX ct = std::min(ctEffects, ei_cpeiParticleEffectInstances.Count());
    for (INDEX i = 0; i < ct; i++) {
      CParticleEffect *ppe = pef->ef_cpeParticleEffects[i];
      CParticleEffectInstance *ppei = ei_cpeiParticleEffectInstances[i];
      if (ppe != nullptr && ppei != nullptr) ppei->Reinitialize(*ppe);
    }
    // Surplus instances are taken off the end, which keeps the remaining indices matched. If the
    // effect has grown instead, no instances are added here.
    while (ei_cpeiParticleEffectInstances.Count() > ctEffects) {
      CParticleEffectInstance *ppei = ei_cpeiParticleEffectInstances.Pop();
      if (ppei != nullptr) mdDeleteObject(ppei->mdGetDataType(), ppei);
    }
  }
  ei_qvPlacement = QuatVect::Identity();
  ei_tmLastRecordedPlacement = EI_TIME_DEFERRED;
}

void CEffectInstance::LatchDeferredStart(void) {
  CEffect *pef = GetEffect();
  if (pef == nullptr) return;
  Reset();
  ei_tmStartedEmitting = tim_tmCurrentTime;
  // RenderInstance latches before it computes the frame time, so the first frame gets a delta of 0
  // rather than the whole wait since EnableEmitting.
  ei_tmLastFrame = tim_tmCurrentTime;
  if (pef->ef_fxltLifeType == FXLT_ONCE) {
    ei_tmStoppedEmitting = ei_tmStartedEmitting + pfxSecondsToTime(pef->ef_fEffectLifeTime);
  } else {
    ApplyWarmStart();
    ei_tmStoppedEmitting = EI_TIME_NEVER;
  }
}

// The quaternion between two, the short way, normalised (the identity for
// a zero result).
static Quaternion BlendRecordedRotation(const Quaternion &qLast, Quaternion qNew, FLOAT f) {
  // A quaternion and its negative are the same rotation. A negative dot product means the blend
  // would go the long way round, so one of them is flipped.
  if (qLast.x * qNew.x + qLast.y * qNew.y + qLast.z * qNew.z + qLast.w * qNew.w < 0.0f) qNew = -qNew;
  const Quaternion q = qLast + (qNew - qLast) * f;
  const FLOAT fLen2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!(fLen2 > 0.0f)) return Quaternion::Identity();
  return q * (1.0f / std::sqrt(fLen2));
}

Matrix34f &CEffectInstance::InsertLastPlacement(INDEX iAt) {
  ei_amLastPlacements.Push();
  // Moves from the end downwards so that no entry is overwritten before it is copied: [A, B] with
  // iAt 0 becomes [A, A, B]. The caller must then write the returned entry, which still holds the
  // old value.
  for (INDEX i = ei_amLastPlacements.Count() - 1; i > iAt; i--) ei_amLastPlacements[i] = ei_amLastPlacements[i - 1];
  return ei_amLastPlacements[iAt];
}

// Instances live inside their hosts and have no handle of their own: the
// points belong to the relevant entity and carry the instance's number in
// their names.
void CEffectInstance::ShowLastPlacements(void) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idLastEffectPlacements)) return;
  static const IDENT idKind = IDENT::FromString("Last effect placement");
  const CMetaHandle mhOwner = ei_henRelevantEntity.IsNull()
                                ? CMetaHandle()
                                : CMetaHandle::FromValue(ei_henRelevantEntity.GetValue(), mdTypeOf<CEntity>());
  const UQUAD uqInstance = (UQUAD)(uintptr_t)this;
  const auto PointName = [uqInstance](INDEX i) { return CString::PrintF("%1:%2", fmtOption(uqInstance, "x"), i); };
  CEffect *pef = GetEffect();
  const INDEX ctMost = pef != nullptr ? pef->ef_ctUsesLastPlacements + 1 : 0;
  // Removes every number the history can reach, so that no point remains from an earlier, longer
  // history.
  for (INDEX i = 0; i < ctMost; i++) dbgRemoveDebugObjects(mhOwner, idKind, dbg_idLastEffectPlacements, PointName(i));
  for (INDEX i = 0; i < ei_amLastPlacements.Count(); i++) {
    CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mhOwner, idKind, dbg_idLastEffectPlacements, PointName(i),
                                                  ei_amLastPlacements[i].Translation());
    if (pdvp == nullptr) continue;
    pdvp->dvp_col = 0xFFFF0000;
    pdvp->do_strText = CString::PrintF("%1\n", i);
  }
}

void CEffectInstance::RecordLastPlacements(const QuatVect &qvPlacement) {
  CEffect *pef = GetEffect();
  if (pef == nullptr || !pef->ef_bMovableEmitter || pef->ef_ctUsesLastPlacements < 2) return;
  if (ei_amLastPlacements.Count() < 2) return;
  const Time tmNow = tim_tmCurrentTime;
  // OnPlacementChanged and Render can both arrive at the same time value; only the first call
  // records.
  if (tmNow == ei_tmLastRecordedPlacement) return;
  const FLOAT fNow = timToSeconds(tmNow - ei_tmStartedEmitting);
  if (fNow < 0.0f) return;
  const FLOAT fLast = timToSeconds(ei_tmLastRecordedPlacement - ei_tmStartedEmitting);
  const FLOAT fDelta = fNow - fLast;
  const Matrix34f mNew = qvPlacement.ToMatrix();
  // Ticks are counted from the start of emission. With fLast 0.07 and fNow 0.18 the ticks are 1
  // and 3, so entries are made for 0.10 s and 0.15 s, at f of about 0.27 and 0.73.
  const DOUBLE dTickNow = std::trunc(fNow / EI_PLACEMENT_TICK), dTickLast = std::trunc(fLast / EI_PLACEMENT_TICK);
  if (dTickNow == dTickLast) {
    ei_amLastPlacements[0] = mNew;
  } else if (dTickNow > dTickLast) {
    // At most one history's worth of ticks matters; older ones fall off.
    const DOUBLE dFirst = std::max(dTickLast + 1.0, dTickNow - (DOUBLE)pef->ef_ctUsesLastPlacements);
    // With ef_ctUsesLastPlacements at 4, a last tick of 10 and a current tick of 100, this runs
    // from 96 to 100: five passes instead of ninety.
    for (DOUBLE dTick = dFirst; dTick <= dTickNow; dTick += 1.0) {
      const FLOAT f = fDelta != 0.0f ? (FLOAT)((dTick * EI_PLACEMENT_TICK - fLast) / fDelta) : 1.0f;
      const Quaternion q = BlendRecordedRotation(ei_qvLastRecordedPlacement.q, qvPlacement.q, f);
      const Vector3f v = ei_qvLastRecordedPlacement.v + (qvPlacement.v - ei_qvLastRecordedPlacement.v) * f;
      // Entry 0 is fixed at the tick's blended placement, then pushed to index 1 by the insert,
      // which puts the live placement in front. Two ticks turn [L, A] into [N, T1, A] and then [N,
      // T2, T1, A].
      ei_amLastPlacements[0] = QuatVect(q, v).ToMatrix();
      InsertLastPlacement(0) = mNew;
      while (ei_amLastPlacements.Count() > pef->ef_ctUsesLastPlacements + 1) ei_amLastPlacements.Pop();
    }
  }
  // Also reached when the tick went backwards: the history then stays as it is, and the next call
  // blends from this placement and time.
  ei_qvLastRecordedPlacement = qvPlacement;
  ei_tmLastRecordedPlacement = tmNow;
  // Rebuilt from nothing each time, since a box that only grew would still cover entries that have
  // dropped off.
  ei_boxPlacements = Box3f::Empty();
  for (INDEX i = 0; i < ei_amLastPlacements.Count(); i++) ei_boxPlacements.Include(ei_amLastPlacements[i].Translation());
  ShowLastPlacements();
}

BOOL CEffectInstance::Render(Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity,
                             FLOAT fViewerDistance, FLOAT fFadingDistance, CModelRenderable *pmrParent) {
  CEffect *pef = GetEffect();
  if (!ei_bEffectStarted || pef == nullptr) return FALSE;
  // Recorded first, so that the effect's render finds this frame's placement in the history.
  RecordLastPlacements(qvPlacement);
  return pef->RenderInstance(*this, boxAbs, qvPlacement, vVelocity, fViewerDistance, fFadingDistance, pmrParent);
}

void CEffectInstance::OnPlacementChanged(const QuatVect &qvNew) {
  if (!ei_bEffectStarted || GetEffect() == nullptr) return;
  RecordLastPlacements(qvNew);
}

// RenderInstance calls this when a looping effect's frame took over 0.2 s. After a 3 s pause the
// instances skip 3 s and the frame itself runs with a delta of 0.
void CEffectInstance::ShiftParticleTimes(FLOAT fSeconds) {
  for (INDEX i = 0; i < ei_cpeiParticleEffectInstances.Count(); i++) {
    CParticleEffectInstance *ppei = ei_cpeiParticleEffectInstances[i];
    if (ppei != nullptr) ppei->SkipTime(fSeconds);
  }
}

FLOAT CEffectInstance::GetExistanceTime(void) {
  CEffect *pef = GetEffect();
  return pef != nullptr ? pef->GetExistanceTime() : 0.0f;
}

FLOAT CEffectInstance::GetDyingTime(void) {
  CEffect *pef = GetEffect();
  if (pef == nullptr || !ei_bEffectStarted) return 0.0f;
  const FLOAT fExistance = pef->GetExistanceTime();
  if (pef->ef_fxltLifeType == FXLT_LOOPING) return fExistance;
  // For a once effect with an existence time of 4 s, this gives 2.5 at 1.5 s after the start and 0
  // from 4 s on.
  return std::max(0.0f, fExistance - timToSeconds(tim_tmCurrentTime - ei_tmStartedEmitting));
}

void CEffectInstance::SetRelevantEntity(CEntity *pen) { ei_henRelevantEntity = Handle<CEntity>(pen); }
