// The integrator of an island's substep, and the write-back of the solved
// placements and velocities after the last substep.

#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include <algorithm>
#include <cmath>

Quaternion phyQuaternionRate(const Quaternion &q, const Vector3f &w) {
  return Quaternion(0.5f * (w.y * q.z - w.z * q.y + w.x * q.w), 0.5f * (w.z * q.x - w.x * q.z + w.y * q.w),
                    0.5f * (w.x * q.y - w.y * q.x + w.z * q.w), -0.5f * (w.x * q.x + w.y * q.y + w.z * q.z));
}

BOOL phyIsPlacementValid(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// The unit rotation; a zero-length one becomes the identity.
static Quaternion NormalizeRotation(const Quaternion &q) {
  const FLOAT fLenSq = Dot(q, q);
  if (!(fLenSq > 0.0f)) return Quaternion(0, 0, 0, 1);
  return q * (1.0f / std::sqrt(fLenSq));
}

void SolverContext::Integrate(CBody *const *apbo, INDEX ctBodies, BOOL bHasRows) {
  const FLOAT fT = sc_seEquations.se_fStepTime;
  const BOOL bBallistic = ctBodies == 1 && !bHasRows;
  for (INDEX i = 0; i < ctBodies; i++) {
    CBody *pbo = apbo[i];
    const size_t o = (size_t)i * 6;
    FLOAT *pfV = &sc_seEquations.se_afBodyVelocities[o];
    const FLOAT *pfF = &sc_afForces[o];
    const FLOAT *pfDV = &sc_afVelocityChanges[o];
    const FLOAT *pfM = &sc_afInverseMass[(size_t)i * 18];
    QuatVect qv = sc_seEquations.GetBodyState(i);

    const Vector3f v(pfV[0], pfV[1], pfV[2]);
    const FLOAT fInvMass = pfM[0];
    Vector3f vNew;
    if (!bBallistic) {
      const Vector3f vA = Vector3f(pfF[0], pfF[1], pfF[2]) * fInvMass + Vector3f(pfDV[0], pfDV[1], pfDV[2]);
      vNew = v + vA * fT;
      qv.v = qv.v + vNew * fT;
      // The vertical push of walking contacts is taken out of the velocity
      // again (not out of the position), so a walker is lifted onto the
      // ground without being launched from it.
      const FLOAT fCorrection = sc_seEquations.se_afContactCorrection[(size_t)i * 3 + 1];
      const FLOAT fGain = vNew.y - v.y;
      if (fCorrection > 0.0f && fGain > 0.0f && vNew.y > 0.0f) {
        vNew.y -= std::min(fCorrection, fGain);
      } else if (fCorrection < 0.0f && fGain < 0.0f && vNew.y < 0.0f) {
        vNew.y -= std::max(fCorrection, fGain);
      }
    } else {
      // A lone body without rows moves exactly on its parabola.
      const Vector3f vA = Vector3f(pfF[0], pfF[1], pfF[2]) * fInvMass;
      qv.v = qv.v + v * fT + vA * (fT * fT * 0.5f);
      vNew = v + vA * fT;
    }

    Vector3f wNew(0, 0, 0);
    if (pbo->bo_iDof == 6) {
      const Vector3f vTorque(pfF[3], pfF[4], pfF[5]);
      const Vector3f vAlpha(pfM[9] * vTorque.x + pfM[10] * vTorque.y + pfM[11] * vTorque.z + pfDV[3],
                            pfM[12] * vTorque.x + pfM[13] * vTorque.y + pfM[14] * vTorque.z + pfDV[4],
                            pfM[15] * vTorque.x + pfM[16] * vTorque.y + pfM[17] * vTorque.z + pfDV[5]);
      wNew = Vector3f(pfV[3], pfV[4], pfV[5]) + vAlpha * fT;
      qv.q = NormalizeRotation(qv.q + phyQuaternionRate(qv.q, wNew) * fT);
    }

    sc_seEquations.SetBodyState(i, qv);
    pfV[0] = vNew.x, pfV[1] = vNew.y, pfV[2] = vNew.z;
    pfV[3] = wNew.x, pfV[4] = wNew.y, pfV[5] = wNew.z;

    // Rest test: a body slower than its rest speeds since the threshold
    // stops, and the collect step puts it to sleep.
    const BOOL bQuick = (pbo->as_ulFlags & ASF_QUICKSLEEP) != 0;
    const FLOAT fLimitV = bQuick ? PHY_QUICKSLEEP_LINEAR_SPEED : PHY_REST_SPEED;
    const FLOAT fLimitW = bQuick ? PHY_QUICKSLEEP_ANGULAR_SPEED : PHY_REST_SPEED;
    if (Dot(vNew, vNew) >= fLimitV * fLimitV || Dot(wNew, wNew) >= fLimitW * fLimitW) {
      pbo->bo_tmLastMove = sc_tmStep;
    } else if (pbo->bo_tmLastMove <= sc_tmSleepThreshold) {
      for (INDEX j = 0; j < 6; j++) pfV[j] = 0.0f;
    }
  }
}

// The placement a fraction e of the way from one placement to another: the
// position on the line, the rotation along the shorter arc.
static QuatVect InterpolatePlacement(const QuatVect &qvOld, const QuatVect &qvNew, FLOAT fE) {
  QuatVect qv;
  qv.v = qvOld.v + (qvNew.v - qvOld.v) * fE;
  Quaternion qNew = qvNew.q;
  FLOAT fCos = Dot(qvOld.q, qNew);
  if (fCos < 0.0f) {
    qNew = -qNew;
    fCos = -fCos;
  }
  if (fCos < 0.99f) {
    const FLOAT fAngle = std::acos(std::clamp(fCos, -1.0f, 1.0f));
    const FLOAT fSin = std::sin(fAngle);
    qv.q = (qvOld.q * std::sin((1.0f - fE) * fAngle) + qNew * std::sin(fE * fAngle)) * (1.0f / fSin);
  } else {
    qv.q = qvOld.q + (qNew - qvOld.q) * fE;
  }
  return qv;
}

QuatVect SolverContext::SweepBodyMove(CBody *pbo, const QuatVect &qvOld, const QuatVect &qvNew) {
  // The hulls' move checks tell how much of the move is free; a blocked move
  // is tried again up to the blocking hull, so a fast body stops at a thin
  // wall rather than passing it between two steps.
  CStaticStackArray<SPairNotification> &aeTouch = sc_cnqNotifications.cnq_aeTouch;
  const INDEX ctTouchesBefore = aeTouch.Count();
  FLOAT fE = 1.0f;
  for (INDEX iAttempt = 0; iAttempt < PHY_MAX_MOVE_ATTEMPTS && fE > PHY_MIN_MOVE_FRACTION; iAttempt++) {
    const QuatVect qvTrial = InterpolatePlacement(qvOld, qvNew, fE);
    SContactNotification cn;
    sc_acneMoveHits.PopAll();
    pbo->CheckMove(qvOld, qvTrial, &sc_rcRayCaster, &cn, &sc_acneMoveHits);
    if (sc_acneMoveHits.Count() > 0) {
      // Only the hits of the latest attempt that hit something are told.
      aeTouch.PopUntil(ctTouchesBefore);
      for (INDEX i = 0; i < sc_acneMoveHits.Count(); i++) aeTouch.Push(sc_acneMoveHits[i]);
    }
    if (cn.cn_fDepth >= 1.0f) return qvTrial;
    fE *= cn.cn_fDepth;
  }
  return qvOld;
}

void SolverContext::UpdatePlacementsAndVelocities(CBody *const *apbo, INDEX ctBodies) {
  for (INDEX i = 0; i < ctBodies; i++) {
    CBody *pbo = apbo[i];
    const FLOAT *pfV = &sc_seEquations.se_afBodyVelocities[(size_t)i * 6];
    QuatVect qvTarget = sc_seEquations.GetBodyState(i);
    if (!(pbo->as_ulFlags & ASF_KINEMATIC) && phyIsPlacementValid(qvTarget)) {
      qvTarget = SweepBodyMove(pbo, pbo->as_qvAbsPlacement, qvTarget);
    }
    qvTarget.q = NormalizeRotation(qvTarget.q);
    Vector3f v(pfV[0], pfV[1], pfV[2]);
    Vector3f w(0, 0, 0);
    if ((pbo->as_ulFlags & ASF_ACTIVE) && pbo->bo_iDof == 6) w = Vector3f(pfV[3], pfV[4], pfV[5]);
    FreezeRunaway(pbo, qvTarget, v, w);
    const FLOAT fSpeedSq = Dot(v, v);
    if (fSpeedSq > PHY_MAX_LINEAR_SPEED_SQ) v = v * std::sqrt(PHY_MAX_LINEAR_SPEED_SQ / fSpeedSq);
    const FLOAT fAngSpeedSq = Dot(w, w);
    if (fAngSpeedSq > PHY_MAX_ANGULAR_SPEED_SQ) w = w * std::sqrt(PHY_MAX_ANGULAR_SPEED_SQ / fAngSpeedSq);

    // The collect step sets the placement relative to the body's parent.
    SSolverResult sr;
    sr.sr_pasAspect = pbo;
    sr.sr_qvPlacement =
      pbo->as_pasParent != nullptr ? asRelativePlacement(pbo->as_pasParent->as_qvAbsPlacement, qvTarget) : qvTarget;
    sc_asrResults.push_back(sr);
    sc_apboResultBodies.push_back(pbo);
    pbo->bo_vVelocity = v;
    pbo->bo_vAngVelocity = w;
  }
}
