// The motion of a legged puppet in one step: where its front turns (with
// strafing and walking backwards by quadrant), the axes, target speed and
// forces of its linear motion joint (along floors and walls, uphill), and
// the turn of the rendered body and of the spine towards the look.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

const Vector3f LGD_UP(0.0f, 1.0f, 0.0f);

BOOL IsZero(const Vector3f &v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Any unit vector perpendicular to a unit vector.
Vector3f Perpendicular(const Vector3f &v) {
  const Vector3f vOther = std::fabs(v.y) < 0.9f ? LGD_UP : Vector3f(1, 0, 0);
  return Normalize(Cross(v, vOther));
}

}  // namespace

void CLeggedPuppetEntity::LocoFront(SLeggedStep &ls) {
  const Vector3f &t = ls.ls_vTempo;
  const FLOAT fStep = ls.ls_fStep;
  const FLOAT fT = ls.ls_fTurning;
  const FLOAT fFront = lgdWrap(en_vFrontEul.x);
  const FLOAT fLook = lgdWrap(en_vDesiredLookDirEul.x);

  // 21. The front's target heading F.
  FLOAT fF = fFront;
  if (en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    fF = lgdWrap(fFront - en_vDesiredTempoAbs.x * fStep * fT);
    ls.ls_fTempoHeading = fF;
  } else if (!ls.ls_bMoving) {
    if (std::fabs(lgdWrap(fLook - fFront)) <= ls.ls_fLookH || ls.ls_bOnHidingSpot) {
      fF = en_bForcingDesiredFront ? lgdWrap(en_vForcedDesiredFrontEul.x) : fFront;
    } else {
      // The look left the range of the head: the body turns after it.
      en_vForcedDesiredFrontEul = en_vDesiredLookDirEul;
      en_bForcingDesiredFront = TRUE;
      fF = fLook;
    }
    ls.ls_fTempoHeading = fF;
  } else {
    const FLOAT fHt = std::fabs(ls.ls_vDir.y) > 0.99f || IsZero(ls.ls_vDir) ? fLook : lgdHeadingOf(ls.ls_vDir);
    FLOAT fA = lgdWrap(fLook - fHt);
    INDEX iQ = GetMoveQuadrant(fA);
    if (iQ != en_iOldMoveDirection && std::fabs(lgdWrap(fA - en_fOldDesTempoToDesLook)) < LGD_QUADRANT_HYSTERESIS) {
      fA = en_fOldDesTempoToDesLook;
      iQ = en_iOldMoveDirection;
    }
    fF = lgdWrap(fHt + (FLOAT)iQ * (MTH_PI / 2.0f));
    en_fOldDesTempoToDesLook = fA;
    en_iOldMoveDirection = iQ;
    ls.ls_fTempoHeading = fHt;
    ls.ls_iFrontQuadrant = iQ;
  }
  const CHidingSpot *phs = en_phsReservedHidingSpot;
  if (ls.ls_bOnHidingSpot && phs != nullptr) {
    fF = lgdWrap(mthQuaternionToAngles(phs->hs_qvAbsPlacement.q).x);
    ls.ls_fTempoHeading = fF;
  }
  ls.ls_fFront = fF;

  // 22. The turn, at most T.
  const FLOAT fWindow = en_mtMoveType == MT_GOAL_POINT ? 0.05f : fStep;
  const FLOAT fDelta = lgdWrap(fF - fFront);
  FLOAT fRate;
  if (fDelta < -fWindow * fT) {
    fRate = -fT;
  } else if (fDelta > fWindow * fT) {
    fRate = fT;
  } else {
    fRate = fDelta / fStep;
    en_bForcingDesiredFront = FALSE;
  }
  ls.ls_fFrontDelta = fDelta;
  ls.ls_fFrontRotation = fRate;
  if (en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION) {
    en_vFrontEul.x = lgdWrap(fFront + fRate * fStep);
    UpdateLookDir(ls.ls_fLookH, ls.ls_fLookP);
  }

  // 23. The way of the motion relative to the turned front.
  const FLOAT fNewFront = lgdWrap(en_vFrontEul.x);
  ls.ls_iMoveQuadrant = GetMoveQuadrant(lgdWrap(ls.ls_fTempoHeading - fNewFront));
  const FLOAT fMotion = lgdWrap(fNewFront + (FLOAT)ls.ls_iMoveQuadrant * (MTH_PI / 2.0f));
  ls.ls_vMotion = lgdDirection(fMotion, lgdWrap(en_vFrontEul.y));
  if (en_mtMoveType == MT_DRIVE_STEER_LOOK && en_vDesiredTempoAbs.z > 0.0f) ls.ls_vMotion = -ls.ls_vMotion;
  (void)t;
}

BOOL CLeggedPuppetEntity::LocoJoint(SLeggedStep &ls) {
  const CLPEnvironmentParams &pep = *ls.ls_pep;
  const Vector3f &m = ls.ls_vMotion;
  const Vector3f n = en_vFloorNormal;
  const FLOAT fSinceJump = timToSeconds(ls.ls_tmNow - en_tmLastJump);
  Vector3f &m1 = ls.ls_vAxis1;
  Vector3f &m2 = ls.ls_vAxis2;
  FLOAT &u = ls.ls_fTarget;

  // 25. Axes.
  if (!ls.ls_b3D) {
    m1 = Vector3f(m.x, 0.0f, m.z);
    // Along the floor's plane.
    if (en_bTouchedFloor && fSinceJump > 0.2f) m1 = m1 - n * Dot(m1, n);
    m1 = Normalize(m1);
    m2 = Normalize(Cross(m1, n));
  } else if (!ls.ls_bMoving || IsZero(ls.ls_vDir)) {
    m1 = Vector3f(0, 0, 1);
    m2 = Vector3f(1, 0, 0);
  } else {
    m1 = ls.ls_vDir;
    m2 = Perpendicular(m1);
  }

  // 26. Walls: the puppet slides along them and stops pushing straight in.
  if (en_bRealWallContact) {
    Vector3f w(-en_vWallContact.x, 0.0f, -en_vWallContact.z);
    if (LengthSquared(w) >= 0.001f && std::isfinite(LengthSquared(w))) {
      w = Normalize(w);
      m1 = m1 - w * Dot(m1, w);
      const FLOAT fRest = Length(m1);
      m1 = fRest < 0.001f ? Cross(LGD_UP, w) : m1 * (1.0f / fRest);
      u *= fRest;
      m2 = Normalize(Cross(m1, LGD_UP));
    }
  }

  // 27. Uphill on a floor steeper than its material climbs.
  FLOAT fA0 = ls.ls_fA0, fA1 = ls.ls_fA1;
  if (en_bTouchedAnything && !ls.ls_b3D) {
    FLOAT fK = 1.0f;
    const CMaterialAttributes *pma = en_pmaMaterialTheirs.Get();
    if (pma != nullptr && mdIsDerivedFrom(pma->mdGetDataType(), mdTypeOf<CJorrMaterial>()) &&
        pma->ma_fClimbSlopeCos > -n.y) {
      const Vector3f vUphill = Normalize(LGD_UP - n * Dot(LGD_UP, n));
      const FLOAT fC = Dot(m1, vUphill);
      if (fC > 0.0f) fK = 1.0f - fC;
    }
    u *= fK;
    fA0 *= fK;
    fA1 *= fK;
  }

  // 28. The joint, attached to the body and the floor it stands on.
  CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo);
  if (pjo == nullptr) return FALSE;
  ls.ls_pjo = pjo;
  CBody *pboFloor = en_hboFloor.Get();
  if (pboFloor == en_pbo) pboFloor = nullptr;
  if (pjo->jo_pboSrc != en_pbo || pjo->jo_pboDst != pboFloor) {
    pjo->Attach(this, en_pbo, pboFloor, en_pbo->as_qvAbsPlacement);
  }

  // 29. Braking acts along the current motion.
  if (!ls.ls_bMoving) {
    const Vector3f v = en_pbo->GetLinearVelocity();
    const Vector3f vFlat(v.x, 0.0f, v.z);
    if (LengthSquared(v) > 1e-6f && LengthSquared(vFlat) > 1e-12f) {
      m1 = Normalize(vFlat);
      m2 = Normalize(Cross(m1, LGD_UP));
    }
  }
  // Axes that vanished (a front straight up) would give the solver empty
  // rows: the last axes stay.
  if (IsZero(m1) || IsZero(m2) || !std::isfinite(Dot(m1, m2))) {
    m1 = pjo->jo_vDirectionAxis;
    m2 = pjo->jo_vSideAxis;
    if (IsZero(m1) || IsZero(m2)) {
      m1 = Vector3f(0, 0, -1);
      m2 = Vector3f(1, 0, 0);
    }
  }
  if (!std::isfinite(u)) u = 0.0f;

  // 30.
  pjo->jo_vDirectionAxis = m1;
  pjo->jo_vSideAxis = m2;
  pjo->jo_vUpAxis = Cross(m1, m2);
  pjo->jo_im = ls.ls_b3D ? 3 : 2;
  pjo->SetVelocity(u);

  // 31. Forces.
  const FLOAT fMass = en_pmch != nullptr ? en_pmch->GetMass() : 0.0f;
  FLOAT fAccel = en_fAccelMultiplier * fA0 * fMass * pep.pep_fAcceleration;
  FLOAT fDecel = fMass * pep.pep_fDecceleration * fA1 * en_fDecelMultiplier;
  en_bUsesAirControl = FALSE;
  if (!ls.ls_b3D) {
    if (!en_bTouchedFloor) {
      if (fSinceJump < en_fAirControlTime) {
        fAccel *= en_fAirControlFactor;
        fDecel *= en_fAirControlFactor;
        en_bUsesAirControl = TRUE;
      } else {
        fAccel = fDecel = 0.0f;
      }
    } else {
      const FLOAT fFloor = 2.0f * ls.ls_fFriction * -n.y;
      fAccel *= fFloor;
      fDecel *= fFloor;
    }
  }
  if ((!ls.ls_b3D && !en_bTouchedFloorOnce) || en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) fAccel = fDecel = 0.0f;
  if (!std::isfinite(fAccel)) fAccel = 0.0f;
  if (!std::isfinite(fDecel)) fDecel = 0.0f;
  pjo->SetAccelForce(fAccel);
  pjo->SetBrakeForce(fDecel);
  return TRUE;
}

void CLeggedPuppetEntity::LocoBody(SLeggedStep &ls) {
  const FLOAT fStep = ls.ls_fStep;
  // 33. The rendered body follows the front at its own speed.
  const FLOAT fMax = fStep * ls.ls_fRenderRotation;
  const FLOAT fDeltaB = lgdClamp(lgdWrap(en_vFrontEul.x - en_fBodyEulH), -fMax, fMax);
  ls.ls_fBodyDelta = fDeltaB;
  if (en_ulPuppetExecutionAbilities & PEAF_ENABLE_ROTATION) en_fBodyEulH = lgdWrap(en_fBodyEulH + fDeltaB);

  // 34.
  if (ls.ls_fTarget <= 0.0f) {
    en_mdMoveDirection = fDeltaB < -0.001f ? MD_TURNRIGHT : (fDeltaB > 0.001f ? MD_TURNLEFT : MD_STOP);
  } else {
    switch (ls.ls_iMoveQuadrant) {
      case -1: en_mdMoveDirection = MD_RIGHT; break;
      case 1: en_mdMoveDirection = MD_LEFT; break;
      case 2: en_mdMoveDirection = MD_BACKWARD; break;
      default: en_mdMoveDirection = MD_FORWARD; break;
    }
  }

  // 35. The spine turns the head towards the look.
  const FLOAT fLh = lgdClamp(lgdWrap(en_vLookDirEul.x - en_fBodyEulH), -ls.ls_fLookH, ls.ls_fLookH);
  const FLOAT fLp = lgdClamp(lgdWrap(en_vLookDirEul.y), -ls.ls_fLookP, ls.ls_fLookP);
  if (!TestFlag16()) return;
  if (en_pre != nullptr) {
    // The rendered body: heading only, where it stands.
    const QuatVect qvAbs(mthAnglesToQuaternion(Vector3f(en_fBodyEulH, 0.0f, 0.0f)), en_pre->GetAbsolutePlacement().v);
    const QuatVect qvRel = en_pre->as_pasParent != nullptr
                             ? asRelativePlacement(en_pre->as_pasParent->GetAbsolutePlacement(), qvAbs)
                             : qvAbs;
    const QuatVect &qvOld = en_pre->GetRelativePlacement();
    const FLOAT fDiff = LengthSquared(qvRel.v - qvOld.v) + (qvRel.q.x - qvOld.q.x) * (qvRel.q.x - qvOld.q.x) +
                        (qvRel.q.y - qvOld.q.y) * (qvRel.q.y - qvOld.q.y) +
                        (qvRel.q.z - qvOld.q.z) * (qvRel.q.z - qvOld.q.z) +
                        (qvRel.q.w - qvOld.q.w) * (qvRel.q.w - qvOld.q.w);
    if (fDiff > 1e-6f) en_pre->SetRelativePlacement(qvRel);
  }
  if (en_psaSpineAdjuster != nullptr) en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(fLh, fLp, 0.0f);
}
