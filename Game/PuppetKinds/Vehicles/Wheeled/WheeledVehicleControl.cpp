// The wheeled vehicle's drive: every step the steering wheels turn to their
// stops and the driving wheels spin, with force limits that share the
// car's acceleration (braking without throttle) among the driving wheels.
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT WHV_DEG_TO_RAD = MTH_PI / 180.0f;

}  // namespace

void CWheeledVehiclePuppetEntity::LerpToDesiredVelocityAndLook(void) {
  // Tested before the base call, so a car without body or mechanism does not get as far as the
  // parameter check and its message.
  if (en_pbo == nullptr || en_pmch == nullptr) return;
  CVehiclePuppetEntity::LerpToDesiredVelocityAndLook();
}

void CWheeledVehiclePuppetEntity::LerpWithParams(CPuppetParams &ppp) {
  if (en_pbo == nullptr || en_pmch == nullptr) return;
  const CWheeledVehiclePuppetParams &wwpp = static_cast<const CWheeledVehiclePuppetParams &>(ppp);

  // Throttle (forward positive) and steering (left positive).
  FLOAT fThrottle = 0.0f, fSteering = 0.0f;
  if (en_mtMoveType == MT_NONE || en_mtMoveType == MT_GOAL_POINT) {
    Vector3f vDrive(0, 0, 0), vTurn(0, 0, 0);
    CalculateMovingAndRotatingRatios(vDrive, vTurn);
    fThrottle = -vDrive.z;
    fSteering = vTurn.x;
  } else if (en_mtMoveType == MT_DESIRED_TEMPO_LOOK || en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    // Forward is minus z and right is plus x, so both signs turn: a tempo of (1, 0, -1) gives
    // steering -1 and, with a multiplier of 1, throttle 1.
    fThrottle = -en_vDesiredTempoAbs.z * en_fSpeedMultiplier;
    fSteering = -en_vDesiredTempoAbs.x;
  } else {
    // Other move types leave the joints with the targets and forces they had.
    return;
  }

  // Only a throttle of exactly zero brakes; the slightest throttle already gets the full
  // acceleration budget.
  const FLOAT fAccel = fThrottle == 0.0f ? GetMaxDeceleration() : GetMaxAcceleration();
  const FLOAT fBudget = fAccel * en_pmch->GetMass();
  const FLOAT fSpeedFactor = GetSpeedMultiplier();
  const FLOAT fSteeringTorque = wwpp.wwpp_fWheelSteeringTorque;
  const FLOAT fSteeringSpeed = wwpp.wwpp_fWheelSteeringSpeed * WHV_DEG_TO_RAD;
  // Without driving wheels the car brakes on its wheels only.
  const FLOAT fBudgetPerWheel = en_ctDrivingWheels > 0 ? fBudget / (FLOAT)en_ctDrivingWheels : 0.0f;

  const INDEX ctWheels = std::min(en_ctWheels, WHV_MAX_WHEELS);
  for (INDEX i = 0; i < ctWheels; i++) {
    const CWheelData &wd = en_awdWheelData[i];
    CWheelJoint *pjo = dynamic_cast<CWheelJoint *>(wd.wd_hjoWheel.Get());
    if (pjo == nullptr) continue;
    // The radius divides below, so a missing one counts as 1.
    const FLOAT fRadius = wd.wd_fRadius > 0.0f ? wd.wd_fRadius : 1.0f;
    FLOAT fInput = wd.wd_bSteering ? -fSteering : 0.0f;
    if (wd.wd_bInvertSteering) fInput = -fInput;
    // The wheel goes to its stop.
    FLOAT fSteerTarget = 0.0f;
    // Only the sign of the input matters, so steering 0.2 turns the wheel as far as 1. Steering
    // left makes fInput negative: a low limit of -0.6 gives the target 0.6. An inverted wheel goes
    // to minus its high limit instead.
    if (fInput < 0.0f) fSteerTarget = -wd.wd_fSteeringLimitLo;
    else if (fInput > 0.0f) fSteerTarget = -wd.wd_fSteeringLimitHi;
    const FLOAT fDriveVelocity = wd.wd_bDriving ? -wd.wd_fDrivingAngularVelocity * fSpeedFactor * fThrottle : 0.0f;
    // The first term is the wheel's share of the push as a torque, the second what spins the wheel
    // itself. With 1000 kg, acceleration 5, four driving wheels, radius 0.4 and wd_fI 1 that is
    // 1250 * 0.4 + 1 * 5 / 0.4 = 512.5. Without throttle the target velocity is 0, and the same
    // limit brakes.
    const FLOAT fDriveForce = (wd.wd_bDriving ? fBudgetPerWheel * fRadius : 0.0f) + wd.wd_fI * fAccel / fRadius;
    pjo->jo_jolSteerLimit.SetMaxForce(fSteeringTorque);
    pjo->jo_jolSteerLimit.SetVelocity(fSteeringSpeed);
    pjo->jo_jolSteerLimit.SetDesiredPosition(fSteerTarget);
    pjo->jo_jolDriveLimit.SetMaxForce(fDriveForce);
    pjo->jo_jolDriveLimit.SetVelocity(fDriveVelocity);
    pjo->WakeIfTargetChanged();
  }
}
