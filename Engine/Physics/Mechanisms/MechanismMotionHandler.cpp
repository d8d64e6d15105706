/*
 * Rewrites an animation query in place so that bones follow the mechanism parts of the same name.
 * AdjustQuery looks up each bone's part with FindPart and its parent with GetParentPart, then
 * expresses one relative to the other. GetBlendFactor decides whether that result replaces the
 * animated pose or is mixed with it. The handler's own fields are only read, so each call depends
 * on the query, the present placements and the time.
 */
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/PoseAdjuster.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectTimer.h"
#include <algorithm>

namespace {

// A zero quaternion has no direction to normalize and would divide by zero; a NaN length fails the
// test too and gives identity.
Quaternion NormalizedOrIdentity(const Quaternion &q) {
  const FLOAT fLenSq = Dot(q, q);
  return fLenSq > 0.0f ? Normalize(q) : Quaternion::Identity();
}

// Undoes a stretch per axis: (4, 3, 0) with stretch (2, 1, 1) gives (2, 3, 0). No stretch
// component may be 0.
Vector3f DivideBy(const Vector3f &v, const Vector3f &vStretch) {
  return Vector3f(v.x / vStretch.x, v.y / vStretch.y, v.z / vStretch.z);
}

// The conjugate is the inverse only for a unit quaternion.
QuatVect InversePlacement(const QuatVect &qv) {
  const Quaternion qInv = qv.q.Conjugate();
  return QuatVect(qInv, qInv.Rotate(-qv.v));
}

}  // namespace

// With a duration of 0.2, 0.05 seconds after the start gives 0.25. The negated test also catches a
// NaN duration.
FLOAT CMechanismMotionHandler::GetBlendFactor(void) const {
  if (!(mmh_fLerpDuration > 0.0f)) return 1.0f;
  const FLOAT fT = timToSeconds(prjGetCurrentTime() - mmh_timStartTime) / mmh_fLerpDuration;
  return std::clamp(fT, 0.0f, 1.0f);
}

// The pointer leads into the parts array, so it must not be kept across a change to that array.
CMechanismPart *CMechanismMotionHandler::FindPart(const IDENT &idName) const {
  if (mmh_pmchMechanism == nullptr) return nullptr;
  CStaticStackArray<CMechanismPart> &amp = mmh_pmchMechanism->mch_aptMechanismParts;
  for (INDEX i = 0; i < amp.Count(); i++) {
    if (amp[i].mp_idPartName == idName) return &amp[i];
  }
  return nullptr;
}

// Null comes back for the root's -1 as well as for a bad index, so callers must test for the root
// themselves.
CMechanismPart *CMechanismMotionHandler::GetParentPart(const CMechanismPart &mp) const {
  if (mmh_pmchMechanism == nullptr) return nullptr;
  CStaticStackArray<CMechanismPart> &amp = mmh_pmchMechanism->mch_aptMechanismParts;
  if (mp.mp_iParent < 0 || mp.mp_iParent >= amp.Count()) return nullptr;
  return &amp[mp.mp_iParent];
}

BOOL CMechanismMotionHandler::AdjustQuery(CEvaluationQuery &eq) {
  if (mmh_bEvaluatingAnim || mmh_pmchMechanism == nullptr) return FALSE;
  const INDEX ctBones = eq.eq_aidEnvelopes.Count();
  if (eq.eq_apePositions.Count() != ctBones || eq.eq_areRotations.Count() != ctBones ||
      eq.eq_afPosLengths.Count() != ctBones) {
    return FALSE;
  }
  CMechanism &mch = *mmh_pmchMechanism;
  const CModelRenderable *pre = mch.mch_pre;
  const Vector3f vStretch = pre != nullptr ? pre->GetStretch() : Vector3f(1, 1, 1);
  const QuatVect qvRenderable = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
  // Without a running simulation there is no time to blend over.
  const BOOL bRunning = prjGetCurrentTimer() != nullptr;
  const FLOAT fT = bRunning ? GetBlendFactor() : 1.0f;

  BOOL bChanged = FALSE;
  for (INDEX i = 0; i < ctBones; i++) {
    const CMechanismPart *pmp = FindPart(eq.eq_aidEnvelopes[i]);
    if (pmp == nullptr || pmp->mp_bDisableMotionHandler) continue;
    const BOOL bRoot = pmp->mp_iParent == -1;
    const CMechanismPart *pmpParent = GetParentPart(*pmp);
    // A parent index that names no part leaves the bone as animated.
    if (!bRoot && pmpParent == nullptr) continue;

    CPositionEval &pe = eq.eq_apePositions[i];
    CRotationEval &re = eq.eq_areRotations[i];
    // The part seen from its parent part (the renderable for the root), in
    // the model's unstretched units.
    const QuatVect qvPart = pmp->GetPlacement();
    // Unrotated, with the parent at x = 1, the part at x = 3 and a stretch of 2, the bone gets x =
    // (3 - 1) / 2 = 1.
    const QuatVect qvParent = bRoot ? qvRenderable : pmpParent->GetPlacement();
    const Quaternion qParentInv = qvParent.q.Conjugate();
    const Quaternion qRel = NormalizedOrIdentity(qParentInv * qvPart.q);
    const Vector3f vRel = DivideBy(qParentInv.Rotate(qvPart.v - qvParent.v), vStretch);

    if (fT >= 1.0f) {
      re.er_vResult = qRel;
      pe.er_vResult = vRel;
      re.er_ulChanged = 1;
      pe.er_ulChanged = 1;
      bChanged = TRUE;
      continue;
    }

    // Blending in from where the animation has the bone. The root starts
    // where the mechanism would be had it kept its velocity since it was
    // built.
    QuatVect qvStart(re.er_vResult, pe.er_vResult);
    if (bRoot) {
      QuatVect qvOrg = mch.mch_qvRenderableOrg;
      // The extra time step puts the start one step ahead even at creation: velocity 10 and a step
      // of 0.05 give 0.5.
      const FLOAT fSeconds = timToSeconds(prjGetCurrentTime() - mmh_timStartTime) + prjGetTimeStep();
      qvOrg.v = qvOrg.v + mch.mch_vVelocity * fSeconds;
      const Vector3f &v = qvStart.v;
      qvStart.v = Vector3f(v.x * vStretch.x, v.y * vStretch.y, v.z * vStretch.z);
      // Read from the right: the stretched bone is placed by the projected origin, then brought
      // into the renderable's present space. Placements are unstretched, hence the multiplication
      // before and the division after.
      qvStart = InversePlacement(qvRenderable) * qvOrg * qvStart;
      qvStart.v = DivideBy(qvStart.v, vStretch);
    }
    pe.er_vResult = qvStart.v + (vRel - qvStart.v) * fT;
    re.er_vResult = mdlPoseSlerp(qvStart.q, qRel, fT);
    bChanged = TRUE;
  }
  return bChanged;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMechanismMotionHandler::mdGetDataType(void) const { return mdTypeOf<CMechanismMotionHandler>(); }

namespace {

constexpr SDeclMember _admMechanismMotionHandler[] = {
  MD_MEMBER(CMechanismMotionHandler, mmh_pmchMechanism, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CMechanismMotionHandler, mmh_timStartTime, "Time").Alias("2"),
  MD_MEMBER(CMechanismMotionHandler, mmh_bEvaluatingAnim, "BOOL").Alias("3"),
  MD_MEMBER(CMechanismMotionHandler, mmh_fLerpDuration, "FLOAT").Alias("4"),
};

// Indices are local to a block: 0 is CMechanism* here.
constexpr SDeclRecord _adrMechanismMotionHandler[] = {
  mdPointerType(0, "CMechanism*", "CMechanism"),
  mdStruct<CMechanismMotionHandler>("CMechanismMotionHandler").Base("CMotionHandler").Members(_admMechanismMotionHandler),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Mechanisms/MechanismMotionHandler", _adrMechanismMotionHandler);
