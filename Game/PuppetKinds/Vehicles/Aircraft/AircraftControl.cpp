// The aircraft's flight: the root joint's constant targets when the
// mechanism is built, and every step the axes, target speeds, force limits,
// turning and leaning from the desired motion.
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

namespace {

// Flies the aircraft by setting targets and limits on its root joint; the physics then moves the
// body. SetCurrentMechanism checks the joint and sets what stays constant, such as the banking
// speed and the turning force limits. LerpWithParams then rewrites the axes, target speeds, axis
// force limits and heading drive on each run, and takes its leaning targets from LeanAngle. One
// run is tied to the next by en_vVelocityLast, from which the acceleration is worked out. Angles
// are degrees in the parameter record and radians at the joint.
constexpr FLOAT AIRCRAFT_DEG_TO_RAD = MTH_PI / 180.0f;
const Vector3f AIRCRAFT_WORLD_UP(0, 1, 0);

}  // namespace

// The cast gives null both for a missing root joint and for one of another class, so callers need
// a single check.
CAircraftJoint *CAircraftPuppetEntity::GetAircraftJoint(void) const { return dynamic_cast<CAircraftJoint *>(en_pjo); }

// Force is mass times acceleration: 30 for a mass of 1000 gives a limit of 30000. The front pair
// comes from the vehicle's getters, the right and up pairs straight from the record. en_pmch must
// not be null here; both callers check it first.
void CAircraftPuppetEntity::SetForceLimits(CAircraftJoint &jo, const CAircraftPuppetParams &app) {
  const FLOAT fMass = en_pmch->GetMass();
  jo.jo_fFrontAxisDeccelForce = GetMaxDeceleration() * fMass;
  jo.jo_fRightAxisDeccelForce = app.app_fRightDeceleration * fMass;
  jo.jo_fUpAxisDeccelForce = app.app_fUpDeceleration * fMass;
  jo.jo_fFrontAxisAccelForce = GetMaxAcceleration() * fMass;
  jo.jo_fRightAxisAccelForce = app.app_fRightAcceleration * fMass;
  jo.jo_fUpAxisAccelForce = app.app_fUpAcceleration * fMass;
}

BOOL CAircraftPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  if (!CVehiclePuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags)) return FALSE;
  if (en_pbo == nullptr) return FALSE;
  // The body's owner hears of its contacts.
  en_pbo->as_ulFlags &= ~(ULONG)ASF_NOCONTACTNOTIFY;
  if (en_pmch == nullptr) return FALSE;
  // The cast is unchecked and relies on the record being of the class that GetOwnParamsClassName
  // names. A null pointer stays null through it, so the test below still works.
  const CAircraftPuppetParams *papp = static_cast<const CAircraftPuppetParams *>(GetVehicleParams());
  if (papp == nullptr) return FALSE;
  CAircraftJoint *pjo = GetAircraftJoint();
  if (pjo == nullptr) {
    const CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
    const CString strModel = pmc != nullptr ? pmc->GetFileName() : CString();
    conWriteLogF(LL_ERROR,
                 "ERROR: Aircraft puppet model (%1), mechanism (%2), root joint doesn't exist or is not of "
                 "CAircraftJoint class.\n",
                 strModel, CString(idMechanism.GetName()));
    return FALSE;
  }
  const CAircraftPuppetParams &app = *papp;
  pjo->jo_jolPitchLimit.SetDesiredPosition(0.0f);
  // With a front kept in the horizontal plane the heading limit gets no position or speed here;
  // LerpWithParams sets its speed on each run.
  if (app.app_bFrontDirInXZPlane) {
    pjo->jo_jolBankingLimit.SetDesiredPosition(0.0f);
    pjo->jo_jolPitchLimit.SetVelocity(app.app_fAngVelP * AIRCRAFT_DEG_TO_RAD);
  } else {
    pjo->jo_jolHeadingLimit.SetDesiredPosition(0.0f);
    pjo->jo_jolBankingLimit.SetDesiredPosition(0.0f);
    pjo->jo_jolPitchLimit.SetVelocity(app.app_fAngVelP * AIRCRAFT_DEG_TO_RAD);
    pjo->jo_jolHeadingLimit.SetVelocity(app.app_fAngVelH * AIRCRAFT_DEG_TO_RAD);
  }
  pjo->jo_jolBankingLimit.SetVelocity(app.app_fAngVelB * AIRCRAFT_DEG_TO_RAD);
  SetForceLimits(*pjo, app);
  // Axes of an unrotated body, whose front is -z. They hold with zero target speeds until
  // LerpWithParams writes the real ones.
  pjo->jo_vFrontAxis = Vector3f(0, 0, -1);
  pjo->jo_vRightAxis = Vector3f(1, 0, 0);
  pjo->jo_vUpAxis = Vector3f(0, 1, 0);
  pjo->jo_fFrontAxisVel = 0.0f;
  pjo->jo_fRightAxisVel = 0.0f;
  pjo->jo_fUpAxisVel = 0.0f;
  // Turning force is angular acceleration times the moment of inertia about the same axis: y (m11)
  // for heading, x (m00) for pitch, z (m22) for banking. With 500 deg/s2, about 8.73 rad/s2, and a
  // moment of 200 the limit is about 1745.
  const Matrix33f mI = en_pbo->GetInertiaTensor();
  pjo->jo_jolHeadingLimit.SetMaxForce(app.app_fAngAccelH * AIRCRAFT_DEG_TO_RAD * mI.m11);
  pjo->jo_jolPitchLimit.SetMaxForce(app.app_fAngAccelP * AIRCRAFT_DEG_TO_RAD * mI.m00);
  pjo->jo_jolBankingLimit.SetMaxForce(app.app_fAngAccelB * AIRCRAFT_DEG_TO_RAD * mI.m22);
  return TRUE;
}

void CAircraftPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  if (en_pbo == nullptr || en_pmch == nullptr) return;
  CVehiclePuppetEntity::LerpToDesiredVelocityAndLook();
}

// Measures how far the apparent up tips towards the axis, then scales it so that a tip of 90
// degrees gives fMaxLean. With gravity 10 down, a level axis and an acceleration of 10, up tips by
// 45 degrees; fMaxLean 20 turns that into -10 degrees, returned as about -0.175. For the front
// axis negative means nose down. fDt must be above zero, since it divides.
FLOAT CAircraftPuppetEntity::LeanAngle(const Vector3f &vAxis, const Vector3f &vVelocity, FLOAT fDt,
                                      FLOAT fAirResistance, FLOAT fMaxLean) const {
  const CWorld *pwo = wldGetCurrentWorld();
  const Vector3f vGravity = pwo != nullptr ? pwo->wo_vGravity : Vector3f(0, 0, 0);
  const FLOAT fSpeed = Dot(vAxis, vVelocity);
  // The air resistance term keeps a lean at steady speed: at speed 10 and resistance 2 the change
  // is 0, yet the result is 20.
  const FLOAT fAccel = (fSpeed - Dot(vAxis, en_vVelocityLast)) / fDt + fSpeed * fAirResistance;
  // The apparent up: against gravity and the acceleration along the axis.
  const Vector3f vN = Normalize(-vGravity + vAxis * fAccel);
  const Vector3f vH = Normalize(Vector3f(vAxis.x, 0.0f, vAxis.z));
  const FLOAT fAngle = std::acos(std::clamp(Dot(vH, vN), -1.0f, 1.0f)) - MTH_PI / 2.0f;
  return fAngle * fMaxLean / 90.0f;
}

void CAircraftPuppetEntity::LerpWithParams(CPuppetParams &ppp) {
  CAircraftJoint *pjo = GetAircraftJoint();
  if (pjo == nullptr || en_pbo == nullptr || en_pmch == nullptr) return;
  const CAircraftPuppetParams &app = static_cast<const CAircraftPuppetParams &>(ppp);
  const QuatVect qvBody = en_pbo->GetAbsolutePlacement();
  const FLOAT fDt = prjGetTimeStep();

  // What the aircraft is asked for: drive (x right, y up, z back) and turn
  // (x heading, y pitch).
  Vector3f vDrive(0, 0, 0), vTurn(0, 0, 0);
  BOOL bLookHeading = FALSE, bLookPitch = FALSE;
  // A move type handled by neither branch leaves drive and turn at zero, so the target speeds
  // become zero as well.
  if (en_mtMoveType == MT_NONE || en_mtMoveType == MT_GOAL_POINT) {
    CalculateMovingAndRotatingRatios(vDrive, vTurn);
    if (!en_bAllowMovingForward && !en_bMovingForward) vTurn.x = -vTurn.x;
  } else if (en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    const Vector3f vT = en_vDesiredTempoAbs;
    const CAircraftPlayerControls &apc = app.app_apcPlayerControls;
    // Each control drives the one channel its action selects, and an action not tested for it does
    // nothing. Heading grows to the left, hence the minus: x = 1 bound to AA_ROT_H gives a turn of
    // -1, to the right.
    if (apc.apc_aaMoveLR == AA_MOVE_LR || apc.apc_aaMoveLR == AA_STRAFE_ACTION) vDrive.x = vT.x;
    else if (apc.apc_aaMoveLR == AA_ROT_H) vTurn.x = -vT.x;
    if (apc.apc_aaMoveFB == AA_MOVE_FB) vDrive.z = vT.z;
    else if (apc.apc_aaMoveFB == AA_ROT_P) vTurn.y = vT.z;
    if (apc.apc_aaMoveUD == AA_MOVE_UD) vDrive.y = vT.y;
    else if (apc.apc_aaMoveUD == AA_ROT_P) vTurn.y = vT.y;
    // The look controls add no turning ratio; they make the joint follow the desired look angle
    // itself.
    if (apc.apc_aaLookLR == AA_ROT_H) bLookHeading = TRUE;
    if (apc.apc_aaLookFB == AA_ROT_P) bLookPitch = TRUE;
    // Backing up turns the other way, as a car does.
    if (vDrive.z > 0.0f) vTurn.x = -vTurn.x;
  }

  SetForceLimits(*pjo, app);
  const Vector3f vHPB = mthQuaternionToAngles(qvBody.q);
  const FLOAT fH = vHPB.x, fP = vHPB.y;
  // Unit front from heading and pitch: both zero give (0, 0, -1), and a heading of 90 degrees
  // gives (-1, 0, 0).
  Vector3f vFront(-std::cos(fP) * std::sin(fH), std::sin(fP), -std::cos(fP) * std::cos(fH));
  const Vector3f vVelocity = en_pbo->GetLinearVelocity();

  const FLOAT fAngVelH = app.app_fAngVelH * AIRCRAFT_DEG_TO_RAD;
  // Following the look sets a target angle at full turning speed; otherwise the ratio scales the
  // speed and its sign picks the side.
  if (bLookHeading) {
    pjo->jo_jolHeadingLimit.SetVelocity(fAngVelH);
    pjo->jo_jolHeadingLimit.SetDesiredPosition(en_vDesiredLookDirEul.x);
  } else {
    pjo->jo_jolHeadingLimit.SetVelocity(fAngVelH * vTurn.x);
  }
  if (!app.app_bFrontDirInXZPlane) {
    if (bLookPitch) pjo->jo_jolPitchLimit.SetDesiredPosition(en_vDesiredLookDirEul.y);
    else pjo->jo_jolPitchLimit.SetVelocity(app.app_fAngVelP * AIRCRAFT_DEG_TO_RAD * vTurn.y);
  }

  Vector3f vRight, vUp;
  if (app.app_bFrontDirInXZPlane) {
    // Flattened and made unit length again, so leaning doesn't tilt the drive. Front (0, 0, -1)
    // crossed with up gives right (1, 0, 0).
    vFront = Normalize(Vector3f(vFront.x, 0.0f, vFront.z));
    vRight = Cross(vFront, AIRCRAFT_WORLD_UP);
    vUp = AIRCRAFT_WORLD_UP;
  } else {
    vRight = qvBody.q.Rotate(Vector3f(1, 0, 0));
    vUp = qvBody.q.Rotate(Vector3f(0, 1, 0));
  }
  pjo->jo_vFrontAxis = vFront;
  pjo->jo_vRightAxis = vRight;
  pjo->jo_vUpAxis = vUp;

  const FLOAT fFactor = GetSpeedMultiplier();
  // vDrive.z points back, so its sign is turned: -1 with a maximum of 30 and a factor of 1 gives
  // 30 along the front.
  en_vLastDesiredVelocity = Vector3f(app.app_fMaxRightVel * vDrive.x * fFactor, app.app_fMaxUpVel * vDrive.y * fFactor,
                                     -app.app_fMaxFrontVel * vDrive.z * fFactor);
  pjo->jo_fRightAxisVel = en_vLastDesiredVelocity.x;
  pjo->jo_fUpAxisVel = en_vLastDesiredVelocity.y;
  pjo->jo_fFrontAxisVel = en_vLastDesiredVelocity.z;

  // The lean follows the change of speed over the step: a step of no
  // length has none.
  if (fDt > 0.0f) {
    // Comes after the look pitch above, so when both apply the lean's target is the one that
    // stays.
    if (app.app_bLeanPWhenMoving) {
      pjo->jo_jolPitchLimit.SetDesiredPosition(
        LeanAngle(vFront, vVelocity, fDt, app.app_fAirResistanceForLeaningP, app.app_fMaxLeanP));
    }
    if (app.app_bLeanBWhenMoving) {
      pjo->jo_jolBankingLimit.SetDesiredPosition(
        LeanAngle(vRight, vVelocity, fDt, app.app_fAirResistanceForLeaningB, app.app_fMaxLeanB));
    }
  }
  // Stored only after both leans, which still need the previous velocity; stored earlier, the
  // change of speed would come out as zero.
  en_vVelocityLast = vVelocity;
  pjo->WakeIfTargetChanged();
}
