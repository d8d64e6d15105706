#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/BonePoses.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

namespace {

QuatVect InversePlacement(const QuatVect &qv) {
  const Quaternion qInv = qv.q.Conjugate();
  return QuatVect(qInv, qInv.Rotate(-qv.v));
}

BOOL IsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// A bone's model-space matrix as a placement, its rotation made orthonormal
// first (animation blending leaves it slightly skewed).
QuatVect BonePlacement(const Matrix34f &m) {
  const Vector3f vX = Normalize(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vZ = Normalize(Cross(vX, Vector3f(m.m01, m.m11, m.m21)));
  const Vector3f vY = Normalize(Cross(vZ, vX));
  const Matrix33f mRot(vX.x, vY.x, vZ.x, vX.y, vY.y, vZ.y, vX.z, vY.z, vZ.z);
  return mthMatrixToPlacement(Matrix34f(mRot, m.Translation()));
}

// The rotation that a unit quaternion with w >= 0 makes, as axis x angle.
Vector3f RotationVector(const Quaternion &q) {
  const Vector3f vAxis = q.Vector();
  const FLOAT fSin = Length(vAxis);
  // Too short to give an axis: for small angles the vector part is half
  // the rotation vector.
  if (fSin < 1e-6f) return vAxis * 2.0f;
  return vAxis * (2.0f * std::atan2(fSin, q.w) / fSin);
}

// The animated placements of the parts in the model's space, read with the
// motion handler switched off so that it does not feed the parts back in.
void ReadAnimatedPlacements(CMechanism &mch, CStaticStackArray<QuatVect> &aqvAnim) {
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  CModelInstance *pmi = mch.mch_pre != nullptr ? mch.mch_pre->GetModelInstance() : nullptr;
  CAnimQueueImp *paqi = pmi != nullptr ? pmi->mi_aqAnimQueue.aq_paqi : nullptr;
  // The queue's age changes with the switch, so that a cached pose of the
  // other kind is not taken for this one.
  pmmh->mmh_bEvaluatingAnim = TRUE;
  if (!CODEGUARD_CHECK(paqi == nullptr)) paqi->aq_ulAge++;

  CStaticStackArray<SBonePlacement> abpBones;
  if (pmi != nullptr) mdlGetAbsoluteBonePlacements(pmi, abpBones);
  const INDEX ctParts = mch.mch_aptMechanismParts.Count();
  for (INDEX iPart = 0; iPart < ctParts; iPart++) {
    QuatVect &qv = aqvAnim.Push();
    qv = QuatVect::Identity();
    const IDENT &idPart = mch.mch_aptMechanismParts[iPart].mp_idPartName;
    for (INDEX iBone = 0; iBone < abpBones.Count(); iBone++) {
      if (!(abpBones[iBone].bp_idName == idPart)) continue;
      qv = BonePlacement(abpBones[iBone].bp_mPlacement);
      break;
    }
  }

  pmmh->mmh_bEvaluatingAnim = FALSE;
  if (paqi != nullptr) paqi->aq_ulAge++;
}

// Velocities that take the kinematic body to the target within one step.
void DriveKinematicBody(CBody &bo, const QuatVect &qvTarget, FLOAT fOneOverStep) {
  const QuatVect &qvBody = bo.GetAbsolutePlacement();
  const Vector3f vLinear = (qvTarget.v - qvBody.v) * fOneOverStep;
  Quaternion qTarget = qvTarget.q;
  if (Dot(qTarget, qvBody.q) < 0.0f) qTarget = -qTarget;
  Quaternion qDelta = qTarget * qvBody.q.Conjugate();
  qDelta = Dot(qDelta, qDelta) > 0.0f ? Normalize(qDelta) : Quaternion::Identity();
  const Vector3f vAngular = RotationVector(qDelta) * fOneOverStep;
  bo.SetLinearVelocity(vLinear);
  bo.SetAngularVelocity(vAngular);
}

}  // namespace

void phyMatchPhysicsToAnim(CMechanism *pmch) {
  if (pmch == nullptr) return;
  CMechanism &mch = *pmch;
  CStaticStackArray<CMechanismPart> &amp = mch.mch_aptMechanismParts;
  const INDEX ctParts = amp.Count();
  if (ctParts == 0 || mch.mch_pmmhMotionHandler == nullptr) return;
  static const IDENT idScope("Match physics to anim");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);

  CStaticStackArray<QuatVect> aqvAnim;
  aqvAnim.SetAllocationStep(16);
  aqvAnim.Reserve(ctParts);
  ReadAnimatedPlacements(mch, aqvAnim);

  // Without a running simulation there is no step to reach the target in.
  const FLOAT fStep = prjGetTimeStep();
  const BOOL bDrive = std::isfinite(fStep) && fStep > 0.0f;
  const FLOAT fOneOverStep = bDrive ? 1.0f / fStep : 0.0f;
  const QuatVect qvRenderable = mch.mch_pre != nullptr ? mch.mch_pre->GetAbsolutePlacement() : QuatVect::Identity();

  for (INDEX i = 0; i < ctParts; i++) {
    CMechanismPart &mp = amp[i];
    const QuatVect &qvAnim = aqvAnim[i];
    const BOOL bHasParent = mp.mp_iParent >= 0 && mp.mp_iParent < ctParts;
    const QuatVect qvAnimParent = bHasParent ? aqvAnim[mp.mp_iParent] : QuatVect::Identity();

    // A pose that its animation data broke (not finite) moves nothing.
    if (mp.mp_pboBody != nullptr && (mp.mp_pboBody->as_ulFlags & ASF_KINEMATIC)) {
      const QuatVect qvTarget = qvRenderable * qvAnim * mp.mp_qvAspectOffset;
      if (bDrive && IsFinitePlacement(qvTarget)) DriveKinematicBody(*mp.mp_pboBody, qvTarget, fOneOverStep);
    } else if (mp.mp_phuHull == nullptr || mp.mp_pboBody != nullptr) {
      if (mp.mp_pjoJoint == nullptr) continue;
      const BOOL bParentBody = bHasParent && amp[mp.mp_iParent].mp_pboBody != nullptr;
      const QuatVect qvTarget =
        bParentBody ? InversePlacement(qvAnim) * qvAnimParent : InversePlacement(qvRenderable * qvAnim);
      if (IsFinitePlacement(qvTarget)) mp.mp_pjoJoint->SetDesiredOrientation(qvTarget);
    } else {
      const QuatVect qvFrom = bHasParent ? amp[mp.mp_iParent].GetPlacement() : qvRenderable;
      const QuatVect qvPart = qvFrom * InversePlacement(qvAnimParent) * qvAnim;
      if (IsFinitePlacement(qvPart)) mp.SetPlacement(qvPart);
    }
  }
}
