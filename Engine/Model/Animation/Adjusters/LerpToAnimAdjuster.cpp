#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

void CLerpToAnimAdjuster::Start(CModelInstance *) { lta_bFirstEvaluation = TRUE; }

void CLerpToAnimAdjuster::Capture(const CEvaluationQuery &eq) {
  lta_tmStarted = prjGetCurrentTime();
  lta_bFirstEvaluation = FALSE;
  // A new capture replaces the old one whole. Kept beside it, the earlier
  // pose's placements would still be blended toward (every placement of a
  // bone's name counts), and the pose would grow with every start.
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  lta_abpBonesPlacements.PopAll();
  lta_abpBonesPlacements.Reserve(ctTargets);
  for (INDEX i = 0; i < ctTargets; i++) {
    CBonePlacement &bp = lta_abpBonesPlacements.Push();
    bp.bp_qRotation = eq.eq_areRotations[i].er_vResult;
    bp.bp_vPosition = eq.eq_apePositions[i].er_vResult;
    bp.bp_idName = eq.eq_aidEnvelopes[i];
  }
}

FLOAT CLerpToAnimAdjuster::FadeFactor(void) const {
  // Without a usable fade time the animation takes over at once: at the
  // capture instant 0 / 0 would fill the pose with NaN.
  if (!(std::isfinite(lta_fFadeInTime) && lta_fFadeInTime > 0.0f)) return 1.0f;
  return timToSeconds(prjGetCurrentTime() - lta_tmStarted) / lta_fFadeInTime;
}

BOOL CLerpToAnimAdjuster::AdjustQuery(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  if (eq.eq_apePositions.Count() != ctTargets || eq.eq_areRotations.Count() != ctTargets) return FALSE;
  if (CODEGUARD_CHECK(ctTargets == 0)) return FALSE;
  if (lta_bFirstEvaluation) {
    // The captured frame itself is shown as the animation gives it.
    Capture(eq);
    return FALSE;
  }

  // The old model placement seen from the new one: the root bone's captured
  // placement moved by it stays where it was in the world.
  const Quaternion qNewInv = lta_qvNew.q.Conjugate();
  const Quaternion qRel = qNewInv * lta_qvOld.q;
  const Vector3f vRel = qNewInv.Rotate(lta_qvOld.v - lta_qvNew.v);

  const FLOAT fT = FadeFactor();
  if (fT < 0.0f || fT > 1.0f) return FALSE;

  for (INDEX i = 0; i < ctTargets; i++) {
    const IDENT &id = eq.eq_aidEnvelopes[i];
    CPositionEval &pe = eq.eq_apePositions[i];
    CRotationEval &re = eq.eq_areRotations[i];
    for (INDEX j = 0; j < lta_abpBonesPlacements.Count(); j++) {
      const CBonePlacement &bp = lta_abpBonesPlacements[j];
      if (!(bp.bp_idName == id)) continue;
      Quaternion qStart = bp.bp_qRotation;
      Vector3f vStart = bp.bp_vPosition;
      if (id == lta_idRootBone) {
        qStart = qRel * bp.bp_qRotation;
        vStart = qRel.Rotate(bp.bp_vPosition) + vRel;
      }
      re.er_vResult = mdlPoseSlerp(qStart, re.er_vResult, fT);
      pe.er_vResult = vStart + (pe.er_vResult - vStart) * fT;
      pe.er_ulChanged = 1;
      re.er_ulChanged = 1;
    }
  }
  return TRUE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLerpToAnimAdjuster::mdGetDataType(void) const { return mdTypeOf<CLerpToAnimAdjuster>(); }

namespace {

constexpr SDeclMember _admLerpToAnimAdjuster[] = {
  MD_MEMBER(CLerpToAnimAdjuster, lta_abpBonesPlacements, "CStaticStackArray<CBonePlacement>").Alias("1"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_bFirstEvaluation, "BOOL").Alias("2"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_tmStarted, "Time").Alias("3"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_idRootBone, "IDENT").Alias("4"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_fFadeInTime, "FLOAT").Alias("5"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_qvOld, "QuatVect").Alias("6"),
  MD_MEMBER(CLerpToAnimAdjuster, lta_qvNew, "QuatVect").Alias("7"),
};

constexpr SDeclRecord _adrLerpToAnimAdjuster[] = {
  mdStruct<CLerpToAnimAdjuster>("CLerpToAnimAdjuster").Base("CMotionHandler").Format(1).Members(_admLerpToAnimAdjuster),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/Adjusters/LerpToAnimAdjuster", _adrLerpToAnimAdjuster);
