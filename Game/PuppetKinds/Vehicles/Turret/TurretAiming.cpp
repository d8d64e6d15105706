// The turret's aiming: every step the desired look, taken into the frame of
// the turret (or of its seat on a ride), becomes the target angles of the
// gun joints, and the rotating sound starts and stops with the gun.
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>

namespace {

// Within this of the look (5 degrees) the gun counts as settled.
constexpr FLOAT TURRET_SETTLED_ANGLE = 0.08726647f;
constexpr FLOAT TURRET_DEG_TO_RAD = MTH_PI / 180.0f;

BOOL TurretIsOff(FLOAT fAngle, FLOAT fWanted) {
  return std::fabs(mthWrapAngle(fAngle - fWanted)) > TURRET_SETTLED_ANGLE;
}

}  // namespace

Quaternion CTurretPuppetEntity::GetAimReference(void) {
  if (CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get())) {
    return mthMatrixToPlacement(penRide->GetSeatMatrix(en_idSeat)).q;
  }
  return GetPlacement().q;
}

BOOL CTurretPuppetEntity::AimOneJointGun(INDEX iGun, FLOAT fH, FLOAT fP, FLOAT fFactor,
                                         const CTurretPuppetParams &tpp, BOOL &bRotating) {
  CMechanismPart &mpGun = en_pmch->mch_aptMechanismParts[iGun];
  CWheelJoint *pjo = dynamic_cast<CWheelJoint *>(mpGun.mp_pjoJoint);
  CBody *pboGun = mpGun.mp_pboBody;
  if (pjo == nullptr || pboGun == nullptr) return FALSE;
  // Steering turns the gun left and right, driving up and down.
  tpe_fDnJointLimitEul = pjo->jo_jolDriveLimit.jol_fLoStop;
  tpe_fUpJointLimitEul = pjo->jo_jolDriveLimit.jol_fHiStop;
  const FLOAT fForce = pboGun->GetMass() * fFactor;
  const FLOAT fSpeed = tpp.tpp_fRotationSpeed * TURRET_DEG_TO_RAD;
  for (CJointLimit *pjol : {&pjo->jo_jolSteerLimit, &pjo->jo_jolDriveLimit}) {
    pjol->SetMaxForce(fForce);
    pjol->SetVelocity(fSpeed);
  }
  pjo->jo_jolSteerLimit.SetDesiredPosition(mthWrapAngle(fH));
  pjo->jo_jolDriveLimit.SetDesiredPosition(mthWrapAngle(fP));
  pjo->WakeIfTargetChanged();
  const Vector3f vGun = mthQuaternionToAngles(pboGun->GetAbsolutePlacement().q);
  bRotating = TurretIsOff(vGun.x, en_vDesiredLookDirEul.x) || TurretIsOff(vGun.y, en_vDesiredLookDirEul.y);
  return TRUE;
}

BOOL CTurretPuppetEntity::AimTwoHingeGun(FLOAT fH, FLOAT fP, FLOAT fFactor, const CTurretPuppetParams &tpp,
                                         BOOL &bRotating) {
  const INDEX iLR = en_pmch->GetPartIndex(IDENT("GunLR"));
  const INDEX iUD = en_pmch->GetPartIndex(IDENT("GunUD"));
  CMechanismPart *pmpLR = iLR >= 0 ? &en_pmch->mch_aptMechanismParts[iLR] : nullptr;
  CMechanismPart *pmpUD = iUD >= 0 ? &en_pmch->mch_aptMechanismParts[iUD] : nullptr;
  // Without both gun bodies there is nothing to aim: the gun never turns.
  if (pmpLR == nullptr || pmpUD == nullptr || pmpLR->mp_pboBody == nullptr || pmpUD->mp_pboBody == nullptr) {
    bRotating = FALSE;
    return TRUE;
  }
  CHingeJoint *pjoLR = dynamic_cast<CHingeJoint *>(pmpLR->mp_pjoJoint);
  CHingeJoint *pjoUD = dynamic_cast<CHingeJoint *>(pmpUD->mp_pjoJoint);
  if (pjoLR == nullptr || pjoUD == nullptr) return FALSE;
  tpe_fDnJointLimitEul = pjoUD->jo_jolAxisLimit.jol_fLoStop;
  tpe_fUpJointLimitEul = pjoUD->jo_jolAxisLimit.jol_fHiStop;
  const FLOAT fMassUD = pmpUD->mp_pboBody->GetMass();
  const FLOAT fSpeed = tpp.tpp_fRotationSpeed * TURRET_DEG_TO_RAD;
  // The left-right hinge turns the up-down part with it.
  pjoLR->jo_jolAxisLimit.SetMaxForce((pmpLR->mp_pboBody->GetMass() + fMassUD) * fFactor);
  pjoUD->jo_jolAxisLimit.SetMaxForce(fMassUD * fFactor);
  pjoLR->jo_jolAxisLimit.SetVelocity(fSpeed);
  pjoUD->jo_jolAxisLimit.SetVelocity(fSpeed);
  pjoLR->jo_jolAxisLimit.SetDesiredPosition(mthWrapAngle(fH));
  pjoUD->jo_jolAxisLimit.SetDesiredPosition(mthWrapAngle(fP));
  pjoLR->WakeIfTargetChanged();
  pjoUD->WakeIfTargetChanged();
  const FLOAT fHeadingLR = mthQuaternionToAngles(pmpLR->mp_pboBody->GetAbsolutePlacement().q).x;
  const FLOAT fPitchUD = mthQuaternionToAngles(pmpUD->mp_pboBody->GetAbsolutePlacement().q).y;
  bRotating = TurretIsOff(fHeadingLR, en_vDesiredLookDirEul.x) || TurretIsOff(fPitchUD, en_vDesiredLookDirEul.y);
  return TRUE;
}

void CTurretPuppetEntity::LerpWithParams(CPuppetParams &ppp) {
  if (en_pmch == nullptr) return;
  const CTurretPuppetParams &tpp = static_cast<const CTurretPuppetParams &>(ppp);
  // The look is wanted in the world; the joints turn against the frame
  // that carries them, so a turret on a moving ride keeps its aim.
  const Quaternion qWanted = GetAimReference().Conjugate() * mthAnglesToQuaternion(en_vDesiredLookDirEul);
  const Vector3f vWanted = mthQuaternionToAngles(qWanted);
  // A look that is no number leaves the targets as they are.
  if (!std::isfinite(vWanted.x) || !std::isfinite(vWanted.y)) return;
  // Up or down input lets the gun hang loose.
  const FLOAT fFactor = en_vDesiredTempoAbs.y != 0.0f ? 0.0f : tpp.tpp_fGunAcceleration;

  BOOL bRotating = FALSE;
  const INDEX iGun = en_pmch->GetPartIndex(IDENT("Gun"));
  const BOOL bAimed = iGun >= 0 ? AimOneJointGun(iGun, vWanted.x, vWanted.y, fFactor, tpp, bRotating)
                                : AimTwoHingeGun(vWanted.x, vWanted.y, fFactor, tpp, bRotating);
  if (!bAimed) return;
  if (bRotating && !en_bLastRotating) StartMovingSound();
  if (!bRotating && en_bLastRotating) StartNotMovingSound();
  en_bLastRotating = bRotating;
}
