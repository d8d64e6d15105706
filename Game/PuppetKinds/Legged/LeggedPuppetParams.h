#pragma once
// The parameters of a puppet that walks on legs: how it moves on land, in
// the air and in water, and what its legged body allows.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Params/PuppetParams.h"

// The movement of one medium. Min/max pairs are resolved per puppet with
// its random number.
struct CLPEnvironmentParams {
  FLOAT pep_fAcceleration = 200.0f;  // m/s²
  FLOAT pep_fDecceleration = 40.0f;  // m/s²
  FLOAT pep_fSpeedMin = 6.0f;
  FLOAT pep_fSpeedMax = 6.0f;
  FLOAT pep_fWalkVelocity = 2.5f;
  FLOAT pep_fWalkSpeedMin = 3.0f;
  FLOAT pep_fWalkSpeedMax = 3.0f;
  FLOAT pep_fMovingRotationMin = 360.0f;  // degrees per second
  FLOAT pep_fMovingRotationMax = 360.0f;
  FLOAT pep_fStandingRotationMin = 180.0f;
  FLOAT pep_fStandingRotationMax = 180.0f;

  // Min speed + (max - min) × the factor.
  FLOAT GetSpeed(FLOAT fFactor) const { return pep_fSpeedMin + (pep_fSpeedMax - pep_fSpeedMin) * fFactor; }
};

struct CLeggedPuppetBodyParams {
  FLOAT lpbp_fMaxValidSlopeForJump = 60.0f;  // degrees
  FLOAT lpbp_fJumpHeight = 2.1f;
  FLOAT lpbp_fFallHeight = 8.0f;
  FLOAT lpbp_fMaxLookAroundAngleH = 0.0f;  // degrees
  FLOAT lpbp_fMaxLookAroundAngleP = 0.0f;
  FLOAT lpbp_fLookRotationOverride = -1.0f;        // below 0: the global default
  FLOAT lpbp_fRenderableRotationOverride = -1.0f;  // below 0: the global default
  FLOAT pbp_fViewHeightCrouch = 0.7f;
  FLOAT pbp_fViewHeightSwim = 0.4f;
  FLOAT pbp_fViewHeightDive = 0.0f;
  FLOAT pbp_fKeepBreathPeriod = 5.0f;
};

class CLeggedPuppetParams : public CPuppetParams {
public:
  CLPEnvironmentParams lpp_pepLand;
  CLPEnvironmentParams lpp_pepAir;
  CLPEnvironmentParams lpp_pepWater;
  CLeggedPuppetBodyParams lpp_lpbBody;

  CLeggedPuppetParams();
  CDataType *mdGetDataType(void) const override;
};
