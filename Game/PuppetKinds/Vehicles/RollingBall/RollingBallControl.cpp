// The ball's rolling: the seat and the root joint found when the mechanism
// is built, and every step the rolling axis, spin and torque limit from the
// desired motion, with the jump.
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {

// Drives the ball by giving its root joint a rolling axis, a target spin and a torque limit, and
// makes it jump by adding upward speed to its body. SetCurrentMechanism has to succeed first,
// since it finds the seat and the radius and puts the joint at rest. After that LerpWithParams
// turns the desired motion into a direction, the direction into axis and spin, and the permitted
// acceleration into torque. The speed it asks for stays in en_fDesiredVelocity, which the entity
// also reports as its moving speed factor.
constexpr FLOAT ROLLING_DEG_TO_RAD = MTH_PI / 180.0f;
const Vector3f ROLLING_WORLD_UP(0, 1, 0);
// Jumps come no closer together than this.
constexpr FLOAT ROLLING_JUMP_PERIOD = 0.5f;
// Target changes within these leave resting bodies asleep.
constexpr FLOAT ROLLING_TARGET_EPSILON = 0.001f;

// Angles are in radians and the result has length 1. Heading 0 with pitch 0 gives (0, 0, -1), a
// heading of a quarter turn gives (-1, 0, 0), and a positive pitch points up.
Vector3f BallFrontOfAngles(FLOAT fHeading, FLOAT fPitch) {
  return Vector3f(-std::cos(fPitch) * std::sin(fHeading), std::sin(fPitch), -std::cos(fPitch) * std::cos(fHeading));
}

}  // namespace

// The cast gives null both for no joint and for a joint of another kind, so callers need a single
// null test.
CAngularMotionJoint *CRollingBallPuppetEntity::GetRollingJoint(void) const {
  return dynamic_cast<CAngularMotionJoint *>(en_pjo);
}

// Looks at the direct children of the main body and takes the first sphere. Its size is a
// diameter: a size of 3 gives a radius of 1.5.
FLOAT CRollingBallPuppetEntity::GetBallRadius(void) {
  if (en_pbo == nullptr) return 1.0f;
  for (CAspect *pas = en_pbo->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    const CPrimitiveHull *phu = dynamic_cast<const CPrimitiveHull *>(pas);
    if (phu != nullptr && phu->hu_pdPrimitive.pd_prtType == PRT_SPHERE) return phu->hu_pdPrimitive.pd_fSizeX * 0.5f;
  }
  return 1.0f;
}

BOOL CRollingBallPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  // Cleared before anything can fail, so an early return never leaves the handle on a body of the
  // previous mechanism.
  en_hboSeat = nullptr;
  if (!CVehiclePuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags)) return FALSE;
  if (en_pbo == nullptr || en_pmch == nullptr) return FALSE;
  // The first part with a hybrid body becomes the seat; later ones are ignored.
  for (INDEX i = 0; i < en_pmch->GetPartCount(); i++) {
    if (CHybridBody *pbo = dynamic_cast<CHybridBody *>(en_pmch->mch_aptMechanismParts[i].mp_pboBody)) {
      en_hboSeat = Handle<CBody>(pbo);
      break;
    }
  }
  if (en_hboSeat.Get() == nullptr) {
    conWarning("Rolling ball puppet (character \"%1\") should have part with hybrid body and ball joint added to "
               "mechanism for rider to sit on.\n",
               CString(en_idPuppet.GetName()));
  }
  if (GetVehicleParams() == nullptr) return FALSE;
  CAngularMotionJoint *pjo = GetRollingJoint();
  if (pjo == nullptr) {
    const CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
    const CString strModel = pmc != nullptr ? pmc->GetFileName() : CString();
    conWriteLogF(LL_ERROR,
                 "ERROR: Rolling ball puppet model (%1), mechanism (%2), root joint doesn't exist or is not of "
                 "CAngularMotionJoint class.\n",
                 strModel, CString(idMechanism.GetName()));
    return FALSE;
  }
  // The spin and the torque are both worked out from this radius, so it is read anew for each
  // mechanism.
  en_fRadius = GetBallRadius();
  pjo->jo_fAngVelocity = 0.0f;
  pjo->jo_fTorque = 0.0f;
  // The axis must not be zero even at rest, because the motor normalises it.
  pjo->jo_vRotAxis = Vector3f(1, 0, 0);
  return TRUE;
}

Vector3f CRollingBallPuppetEntity::GetSteeredDirection(void) const {
  const Vector3f vFront = BallFrontOfAngles(en_vDesiredLookDirEul.x, en_vDesiredLookDirEul.y);
  const Vector3f vRight = Cross(vFront, ROLLING_WORLD_UP);
  const Vector3f vTempo = en_vDesiredTempoAbs;
  // A negative z of the tempo means forward. With heading and pitch 0, front is (0, 0, -1) and
  // right is (1, 0, 0), so a tempo of (1, 0, -1) gives (1, 0, -1), diagonally forward and right.
  const Vector3f vWanted = vRight * vTempo.x - vFront * vTempo.z;
  const FLOAT fLength = Length(vWanted);
  // Written as a negated test so that a length that is no number also ends here. Scaling to length
  // 1 drops the tempo's size: half a tempo steers the same way as a full one.
  if (!(fLength > 0.0f) || !std::isfinite(fLength)) return Vector3f(0, 0, 0);
  return vWanted * (1.0f / fLength);
}

void CRollingBallPuppetEntity::TryToJump(const CRollingBallPuppetParams &rbpp) {
  // A jump needs the upward tempo above one half and a ball that touches something.
  if (!(en_vDesiredTempoAbs.y > 0.5f) || !en_bTouchedAnything) return;
  if (SecondsSince(en_tmLastJump) <= ROLLING_JUMP_PERIOD) return;
  // The floor normal points into the floor.
  if (!(-en_vFloorNormal.y >= std::cos(rbpp.rbpp_fMaxValidSlopeForJump * ROLLING_DEG_TO_RAD))) return;
  const Vector3f vVelocity = en_pbo->GetLinearVelocity();
  const FLOAT fMaxSpeed = GetCurrentMaxSpeed();
  // Without a speed to reach the ball jumps as from rest.
  FLOAT fJump = rbpp.rbpp_fMinJumpVelocity;
  if (fMaxSpeed > 0.0f) {
    // The jump grows in a straight line with the present speed. With jump speeds of 10 and 25 and
    // a maximal speed of 30, a ball at 15 m/s jumps with 10 + 15 * 15 / 30 = 17.5 m/s.
    const FLOAT f = fJump + (rbpp.rbpp_fMaxJumpVelocity - rbpp.rbpp_fMinJumpVelocity) * Length(vVelocity) / fMaxSpeed;
    if (std::isfinite(f)) fJump = f;
  }
  // Added to the velocity the ball has, so it keeps its motion along the ground through the jump.
  en_pbo->SetLinearVelocity(vVelocity + ROLLING_WORLD_UP * fJump);
  en_tmLastJump = prjGetCurrentTime();
}

void CRollingBallPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  if (en_pbo == nullptr) return;
  CVehiclePuppetEntity::LerpToDesiredVelocityAndLook();
}

void CRollingBallPuppetEntity::LerpWithParams(CPuppetParams &ppp) {
  CAngularMotionJoint *pjo = GetRollingJoint();
  if (pjo == nullptr || en_pbo == nullptr) return;
  // The cast is unchecked: the caller must pass the rolling ball's own parameters.
  const CRollingBallPuppetParams &rbpp = static_cast<const CRollingBallPuppetParams &>(ppp);
  FLOAT fAcceleration = GetMaxAcceleration();
  const FLOAT fMaxSpeed = GetCurrentMaxSpeed();

  Vector3f vWanted(0, 0, 0);
  // A move type other than these two leaves vWanted at zero, so the joint is asked for no spin and
  // its torque limit holds the ball back.
  if (en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    vWanted = GetSteeredDirection();
    TryToJump(rbpp);
  } else if (en_mtMoveType == MT_GOAL_POINT) {
    vWanted = en_vDesiredTempoAbs;
    if (en_bSlowingDownToReachGP || en_bBrakingToStopOnGP) fAcceleration = GetMaxDeceleration();
  }

  const FLOAT fWanted = Length(vWanted);
  // Steering yields a direction of length 1 and so asks for the full speed, while a goal point's
  // tempo keeps its length: 0.5 with a maximum of 30 asks for 15 m/s.
  en_fDesiredVelocity = std::isfinite(fWanted) ? fWanted * fMaxSpeed : 0.0f;
  Vector3f vAxis(1, 0, 0);
  FLOAT fAngVelocity = 0.0f;
  if (fWanted > 0.0f) {
    // The axis lies flat and square to the wanted direction: (0, 0, -1) gives (-1, 0, 0). For a
    // desired 15 m/s and a radius of 0.5 the spin is 30 radians per second.
    const Vector3f vRollAxis = Cross(-vWanted, ROLLING_WORLD_UP);
    // Straight up or down there is nothing to roll about: the joint's
    // motor would normalise a zero axis into no number.
    if (Length(vRollAxis) > 0.00001f * fWanted) {
      vAxis = vRollAxis;
      // A ball of no radius does not spin.
      if (en_fRadius > 0.0f) fAngVelocity = en_fDesiredVelocity / en_fRadius;
    }
  }
  if (!std::isfinite(fAngVelocity)) fAngVelocity = 0.0f;
  const FLOAT fTorque = GetTorqueForAcceleration(fAcceleration);

  // Compared with the joint's old targets, so this has to come before the three assignments below,
  // or no change would ever be seen and a sleeping ball would not wake.
  const BOOL bChanged = std::fabs(pjo->jo_fAngVelocity - fAngVelocity) > ROLLING_TARGET_EPSILON ||
                        std::fabs(pjo->jo_fTorque - fTorque) > ROLLING_TARGET_EPSILON ||
                        Length(pjo->jo_vRotAxis - vAxis) > ROLLING_TARGET_EPSILON;
  pjo->jo_vRotAxis = vAxis;
  pjo->jo_fAngVelocity = fAngVelocity;
  pjo->jo_fTorque = fTorque;
  // The motor has no refresh of its own: a new target wakes the ball.
  if (bChanged) pjo->WakeBodies();
}

FLOAT CRollingBallPuppetEntity::GetTorqueForAcceleration(FLOAT fAcceleration) {
  if (en_pmch == nullptr || en_pbo == nullptr) return 0.0f;
  const CRollingBallPuppetParams *prbpp = static_cast<const CRollingBallPuppetParams *>(GetVehicleParams());
  if (prbpp == nullptr) return 0.0f;
  // After a big knock the ball rolls freely.
  if (SecondsSince(en_tmLastForceImpulse) <= prbpp->rbpp_fNonBrakingPeriodAfterImpulse) return 0.0f;
  const FLOAT fRadius = en_fRadius;
  if (!(fRadius > 0.0f) || !std::isfinite(fRadius)) return 0.0f;
  const Vector3f vVelocity = en_pbo->GetLinearVelocity();
  const FLOAT fSpeed = Length(vVelocity);
  // The inertia tensor may differ between axes, so the torque depends on a direction. A moving
  // ball uses its velocity; a resting one has none and uses its front.
  Vector3f vDirection;
  if (fSpeed > 0.0f && std::isfinite(fSpeed)) {
    vDirection = vVelocity * (1.0f / fSpeed);
  } else {
    const Vector3f vFrontEul = GetFrontEul();
    vDirection = BallFrontOfAngles(vFrontEul.x, vFrontEul.y);
  }
  const Vector3f vAcceleration = vDirection * fAcceleration;
  const Matrix33f mI = en_pbo->GetInertiaTensor();
  const FLOAT fMass = en_pmch->GetMass();
  // Adds the torque that spins the ball up, I * a / r, to the one that moves its mass, m * a * r.
  // With an inertia of 1 about each axis, a mass of 10, a radius of 0.5 and 10 m/s2 that is 20 +
  // 50 = 70.
  const FLOAT fTorque = Length((mI * vAcceleration) * (1.0f / fRadius) + vAcceleration * (fMass * fRadius));
  return std::isfinite(fTorque) ? fTorque : 0.0f;
}
