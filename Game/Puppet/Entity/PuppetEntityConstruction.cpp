// A puppet's construction: every member at its default, one random draw.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Math/Numeric/Random.h"

// Gives a new puppet the two starting values that have to be worked out at run time, and checks a
// puppet's enumerations and floats once it has been read. The constructor body runs after the base
// class and the members have their initial values, so it only adds to them. After a read,
// mdPostRead goes over the listed members in place and then hands on to the base class. A new
// enumeration or FLOAT member is checked only if it gets its own line or table entry there.
CPuppetEntity::CPuppetEntity() {
  en_fRnd = mthRndF();
  // Starting from the current health, not from zero, means a new puppet shows no difference
  // between last frame's health and its health now.
  en_slLastFrameHealth = GetHealth();
}

// The puppet's own members are checked first and the base class comes last, so
// SBaseEntity::mdPostRead already works on repaired values.
void CPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CPuppetEntity::mdPostRead()";
  // The arguments after the member are the lowest value, the highest value and the replacement. A
  // state outside the range becomes PS_DEFAULT, while PS_NONE is itself the lower bound and so
  // counts as valid.
  rvcFixEnum(en_psState, PS_NONE, UZS_START_SPIRE_FIGHT, PS_DEFAULT, strOwner, "en_psState");
  rvcFixEnum(en_psServerState, PS_NONE, UZS_START_SPIRE_FIGHT, PS_DEFAULT, strOwner, "en_psServerState");
  rvcFixEnum(en_rsRidingState, RS_NOT_RIDING, RS_EXITING, RS_NOT_RIDING, strOwner, "en_rsRidingState");
  rvcFixEnum(en_bcBarrierCollision, BC_BLOCKED_BY_BARRIER, BC_BLOCKED_BY_CUSTOM_BARRIER, BC_BLOCKED_BY_BARRIER,
             strOwner, "en_bcBarrierCollision");
  rvcFixEnum(en_mtMoveType, MT_NONE, MT_DRIVE_STEER_LOOK, MT_NONE, strOwner, "en_mtMoveType");
  rvcFixEnum(en_baAlignment, BA_GOOD, BA_HATE_ALL, BA_NEUTRAL, strOwner, "en_baAlignment");
  rvcFixEnum(en_tsDefaultThreatSensitivity, TS_INVALID, TS_DEAF, TS_STANDARD, strOwner,
             "en_tsDefaultThreatSensitivity");
  rvcFixEnum(en_tsCurrentThreatSensitivity, TS_INVALID, TS_DEAF, TS_STANDARD, strOwner,
             "en_tsCurrentThreatSensitivity");
  // Every FLOAT member with the default the constructor gives it.
  const struct {
    // Points into this very object, so the table is built again on each call. Made static, it
    // would keep the addresses of the first puppet read.
    FLOAT *pf;
    // For en_fRnd this is 0, so a replaced value is not drawn again at random.
    FLOAT fDefault;
    const char *strName;
  } aFloats[] = {
    {&en_fDesiredIdlePeriod, -1.0f, "en_fDesiredIdlePeriod"},
    {&en_fRnd, 0.0f, "en_fRnd"},
    {&en_fTemp, 0.0f, "en_fTemp"},
    {&en_fInstanceSenseRange, -1.0f, "en_fInstanceSenseRange"},
    {&en_fFOVInstanceOverride, -1.0f, "en_fFOVInstanceOverride"},
    {&en_fGiveUpTime, -1.0f, "en_fGiveUpTime"},
    {&en_fReflexMin, 0.0f, "en_fReflexMin"},
    {&en_fReflexMax, 0.0f, "en_fReflexMax"},
    {&en_fLast3rdPersonCameraHitDistance, 0.0f, "en_fLast3rdPersonCameraHitDistance"},
    {&en_f3rdCameraBehindRatio, 1.0f, "en_f3rdCameraBehindRatio"},
    {&en_fFrozenPercentage, 0.0f, "en_fFrozenPercentage"},
    {&en_fPitchAddedToDesiredLookDirEul, 0.0f, "en_fPitchAddedToDesiredLookDirEul"},
    {&en_fAllowedMovingRange, 0.0f, "en_fAllowedMovingRange"},
    {&en_fMinSteerR, 0.0f, "en_fMinSteerR"},
    {&en_fSpeedMultiplier, 0.0f, "en_fSpeedMultiplier"},
    {&en_fMoverMultiplier, 0.0f, "en_fMoverMultiplier"},
    {&en_fDecelMultiplier, 0.0f, "en_fDecelMultiplier"},
    {&en_fAccelMultiplier, 0.0f, "en_fAccelMultiplier"},
    {&en_fTurningVelocityMultiplier, 0.0f, "en_fTurningVelocityMultiplier"},
    {&en_fThrustAddingAngleOverride, 0.0f, "en_fThrustAddingAngleOverride"},
    {&en_fPatrolSpeedMultiplier, 0.0f, "en_fPatrolSpeedMultiplier"},
    {&en_fPatrolRotateSpeedMultiplier, 0.0f, "en_fPatrolRotateSpeedMultiplier"},
    {&en_fPatrolThrustAddingAngle, 0.0f, "en_fPatrolThrustAddingAngle"},
    {&en_fMaxAltitude, 3e38f, "en_fMaxAltitude"},
    {&en_fFlockingCacheTime, 3.0f, "en_fFlockingCacheTime"},
    {&en_fFlockingRange, -1.0f, "en_fFlockingRange"},
    {&en_fInstanceFlockingCacheTime, -1.0f, "en_fInstanceFlockingCacheTime"},
    {&en_fInstanceFlockingRange, -1.0f, "en_fInstanceFlockingRange"},
    {&en_fLastRotationAngle, 0.0f, "en_fLastRotationAngle"},
    {&en_bLastFrameMoving, 0.0f, "en_bLastFrameMoving"},
    {&en_fMaxDotTouchNormalAndRelVelocity, 0.0f, "en_fMaxDotTouchNormalAndRelVelocity"},
    {&en_fFluidRatio, 0.0f, "en_fFluidRatio"},
    {&en_fFluidDensity, 0.0f, "en_fFluidDensity"},
    {&en_fLastJointVelocity, 0.0f, "en_fLastJointVelocity"},
    {&en_fStretch, 1.0f, "en_fStretch"},
    {&en_fAnimLerpTime, 0.2f, "en_fAnimLerpTime"},
    {&en_fNetHeading, 0.0f, "en_fNetHeading"},
    {&en_fPositionErrorMeltingFactor, 1.0f, "en_fPositionErrorMeltingFactor"},
    {&en_fClientHeadingError, 0.0f, "en_fClientHeadingError"},
    {&en_fMovingSoundVolume, 1.0f, "en_fMovingSoundVolume"},
    {&en_fRotateTowardsFoeTime, 0.0f, "en_fRotateTowardsFoeTime"},
  };
  // The const covers the pointer, not the FLOAT behind it, so the member itself can be changed.
  for (const auto &f : aFloats) rvcFixFloat(*f.pf, f.fDefault, strOwner, f.strName);
  SBaseEntity::mdPostRead();
}
