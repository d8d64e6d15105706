// What the legged drive derives from the parameters: the medium and its
// record, speeds, forces, turning speeds, jump and fall heights, and the
// quadrant and direction tables of the motion.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>

namespace {

// Medium numbers of GetMedium.
constexpr INDEX LGD_MEDIUM_LAND = 0;
constexpr INDEX LGD_MEDIUM_AIR = 1;
constexpr INDEX LGD_MEDIUM_WATER = 2;

constexpr FLOAT LGD_DEG = MTH_PI / 180.0f;

}  // namespace

// The pose decides first, so a flying puppet counts as in the air even when submerged. Fluid
// values matter only for the other poses: a ratio of 0.995 with a density above zero gives water,
// while the same ratio with zero density gives land.
INDEX CLeggedPuppetEntity::GetMedium(void) {
  if (en_ppPuppetPose == PP_DIVE || en_ppPuppetPose == PP_SWIM) return LGD_MEDIUM_WATER;
  if (en_ppPuppetPose == PP_FLY) return LGD_MEDIUM_AIR;
  // Deep in a fluid before the pose followed.
  if (en_fLastFluidRatio > 0.99f && en_fLastFluidDensity > 0.0f) return LGD_MEDIUM_WATER;
  return LGD_MEDIUM_LAND;
}

// Returns a pointer into the parameters, not a copy, or null without legged parameters; the speed
// and acceleration getters below then fall back to 1.
const CLPEnvironmentParams *CLeggedPuppetEntity::GetEnvironmentParams(void) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr) return nullptr;
  switch (GetMedium()) {
    case LGD_MEDIUM_AIR: return &plpp->lpp_pepAir;
    case LGD_MEDIUM_WATER: return &plpp->lpp_pepWater;
    default: return &plpp->lpp_pepLand;
  }
}

// en_fRnd goes into GetSpeed, so two puppets that share parameters can differ in speed.
FLOAT CLeggedPuppetEntity::GetBaseSpeed(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  return pep != nullptr ? pep->GetSpeed(en_fRnd) : 1.0f;
}

FLOAT CLeggedPuppetEntity::GetMaxAcceleration(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  if (pep == nullptr) return 1.0f;
  // The three factors multiply, so a zero in one of them leaves the puppet no acceleration.
  return en_ava.ava_fAccelerationMultiplier * pep->pep_fAcceleration * en_fAccelMultiplier;
}

FLOAT CLeggedPuppetEntity::GetMaxDeceleration(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  if (pep == nullptr) return 1.0f;
  return en_ava.ava_fDeccelerationMultiplier * pep->pep_fDecceleration * en_fDecelMultiplier;
}

FLOAT CLeggedPuppetEntity::GetMaxRotationSpeed(void) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr) return CPuppetEntity::GetMaxRotationSpeed();
  FLOAT fDegrees = plpp->lpp_lpbBody.lpbp_fLookRotationOverride;
  // A negative override means the global setting applies, while zero is a real value that stops
  // the turning. Without global parameters, a default-constructed set supplies the number.
  if (fDegrees < 0.0f) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    fDegrees = pggp != nullptr ? pggp->ggp_fLeggedPuppetLookRotation : CGlobalGameJorrParams().ggp_fLeggedPuppetLookRotation;
  }
  return fDegrees * LGD_DEG;
}

FLOAT CLeggedPuppetEntity::GetRenderableRotationSpeed(void) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  // Missing parameters count as no override here and lead to the global value, unlike
  // GetMaxRotationSpeed, which asks the base class.
  FLOAT fDegrees = plpp != nullptr ? plpp->lpp_lpbBody.lpbp_fRenderableRotationOverride : -1.0f;
  if (fDegrees < 0.0f) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    fDegrees = pggp != nullptr ? pggp->ggp_fLeggedPuppetRenderableRotation
                               : CGlobalGameJorrParams().ggp_fLeggedPuppetRenderableRotation;
  }
  // Settings are in degrees, callers get radians: 180 becomes MTH_PI.
  return fDegrees * LGD_DEG;
}

FLOAT CLeggedPuppetEntity::GetJumpHeight(void) {
  // Zero is a valid override and forbids the jump, since GetJumpSpeed then returns 0; only a
  // negative value defers to the parameters.
  if (en_fJumpHeightOverride >= 0.0f) return en_fJumpHeightOverride;
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  return plpp != nullptr ? plpp->lpp_lpbBody.lpbp_fJumpHeight : 0.0f;
}

FLOAT CLeggedPuppetEntity::GetFallHeight(void) {
  if (en_fFallHeightOverride >= 0.0f) return en_fFallHeightOverride;
  // Exactly -2 forces the result -1 whatever the parameters say. Other negative overrides, such as
  // -1, fall through to the parameters' height.
  if (en_fFallHeightOverride == -2.0f) return -1.0f;
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  return plpp != nullptr ? plpp->lpp_lpbBody.lpbp_fFallHeight : -1.0f;
}

// Speed needed to rise to the jump height against gravity, the root of 2gh. With gravity 10 and
// height 1.25 the square is 25 and the speed 5, before the multiplier. Leap_imp divides by this
// value after raising it to a small minimum.
FLOAT CLeggedPuppetEntity::GetJumpSpeed(void) {
  const FLOAT fSquare = 2.0f * prjGetDefaultGravity() * GetJumpHeight();
  // The root of a negative, endless or NaN square would poison the body.
  if (!(std::isfinite(fSquare) && fSquare > 0.0f)) return 0.0f;
  const FLOAT fSpeed = std::sqrt(fSquare) * GetJumpSpeedMultiplier();
  // The multiplier can still push a finite root out of range, so the product is checked again.
  return std::isfinite(fSpeed) ? fSpeed : 0.0f;
}

// Flying ability alone is enough, whatever the pose; swimming ability counts only while the pose
// is swim or dive.
BOOL CLeggedPuppetEntity::MovesIn3D(void) {
  if (en_maMoveAbilities & MA_FLY) return TRUE;
  return (en_maMoveAbilities & MA_SWIM) && (en_ppPuppetPose == PP_SWIM || en_ppPuppetPose == PP_DIVE);
}

// Sorts an angle in radians into 0 ahead, 2 behind, and 1 or -1 for the sides. The limits are 60
// and 120 degrees, and a quadrant the puppet has no ability for becomes 0. An angle of -1.5, about
// -86 degrees, gives -1 with MA_CANSTRAFEH and 0 without it.
INDEX CLeggedPuppetEntity::GetMoveQuadrant(FLOAT fAngle) {
  const FLOAT fAbs = std::fabs(fAngle);
  if (fAbs < MTH_PI / 3.0f) return 0;
  if (fAbs > 2.0f * MTH_PI / 3.0f) return (en_maMoveAbilities & MA_CANMOVEBACKWARD) ? 2 : 0;
  if (!(en_maMoveAbilities & MA_CANSTRAFEH)) return 0;
  return fAngle > 0.0f ? 1 : (fAngle < 0.0f ? -1 : 0);
}

EMovingDirection CLeggedPuppetEntity::GetMoveDirectionOfVector(const Vector3f &v) {
  // The negated test also catches NaN, so a vector too short or broken to have a direction counts
  // as forward.
  if (!(Length(v) >= 0.01f)) return MD_FORWARD;
  const Vector3f vUnit = Normalize(v);
  // Rounding can leave a unit component slightly outside -1 to 1, where asin has no result.
  const FLOAT fPitch = std::asin(lgdClamp(vUnit.y, -1.0f, 1.0f));
  const FLOAT fHeading = std::atan2(vUnit.x, vUnit.z);  // of -v: 0 ahead, positive to the left
  // Steepness is tested first because the heading means little close to the vertical. A vector (1,
  // 0, 0) has pitch 0 and heading 90 degrees, so it passes this and both heading tests and ends as
  // MD_LEFT.
  if (std::fabs(fPitch) >= 70.0f * LGD_DEG) return fPitch > 0.0f ? MD_UP : MD_DOWN;
  if (std::fabs(fHeading) < 30.0f * LGD_DEG) return MD_FORWARD;
  if (std::fabs(fHeading) > 150.0f * LGD_DEG) return MD_BACKWARD;
  return fHeading > 0.0f ? MD_LEFT : MD_RIGHT;
}

FLOAT CLeggedPuppetEntity::GetMovingSpeedFactor(void) {
  const FLOAT fSpeed = CPuppetEntity::GetMovingSpeedFactor();
  return en_bUsesAirControl ? fSpeed * GetAirControlVelocityMultiplier() : fSpeed;
}

// Only x and y of the front angles are used; the third component has no effect on the direction.
Vector3f CLeggedPuppetEntity::GetFrontDir(void) { return lgdDirection(en_vFrontEul.x, en_vFrontEul.y); }

// Mirrors MovingAnimationPoseToPose below; a pose added to one switch needs its case in the other.
// PP_INVALID has no case and becomes MAP_STAND, so it does not survive a round trip.
MovingAnimationPose CLeggedPuppetEntity::PoseToMovingAnimationPose(EPuppetPose pp) {
  switch (pp) {
    case PP_STAND: return MAP_STAND;
    case PP_CROUCH: return MAP_CROUCH;
    case PP_DIVE: return MAP_DIVE;
    case PP_SWIM: return MAP_SWIM;
    case PP_FLY: return MAP_FLY;
    case PP_FALL: return MAP_FALL;
    case PP_ROLL: return MAP_ROLL;
    case PP_KO: return MAP_KO;
    case PP_RIDDING: return MAP_RIDDING;
    case PP_RIDDEN: return MAP_RIDDEN;
    default: return MAP_STAND;
  }
}

EPuppetPose CLeggedPuppetEntity::MovingAnimationPoseToPose(MovingAnimationPose map) {
  switch (map) {
    case MAP_STAND: return PP_STAND;
    case MAP_CROUCH: return PP_CROUCH;
    case MAP_DIVE: return PP_DIVE;
    case MAP_SWIM: return PP_SWIM;
    case MAP_FLY: return PP_FLY;
    case MAP_FALL: return PP_FALL;
    case MAP_ROLL: return PP_ROLL;
    case MAP_KO: return PP_KO;
    case MAP_RIDDING: return PP_RIDDING;
    case MAP_RIDDEN: return PP_RIDDEN;
    default: return PP_STAND;
  }
}

// The rendered body of the step turns instead; kept for callers that place
// the mechanism by heading.
void CLeggedPuppetEntity::SetBodyHeading(FLOAT fHeading) {
  CMechanism *pmch = GetMechanism();
  if (pmch == nullptr) return;
  const QuatVect qv = pmch->GetPlacement();
  // The position stays, but the whole rotation is replaced: pitch and roll of the old placement
  // are dropped, leaving only the heading.
  pmch->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), qv.v), 0);
}
