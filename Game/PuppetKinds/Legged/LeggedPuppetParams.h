#pragma once
// The parameters of a puppet that walks on legs: how it moves on land, in
// the air and in water, what its legged body allows and how it is knocked
// out.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/PuppetSpineData.h"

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
  // Values that are not finite, as a file may hold them, take their
  // defaults with a warning each.
  void FixAfterRead(const char *strOwner);
};

struct CLeggedPuppetBodyParams {
  FLOAT lpbp_fMaxValidSlopeForJump = 60.0f;  // degrees
  FLOAT lpbp_fJumpHeight = 2.1f;
  FLOAT lpbp_fFallHeight = 8.0f;
  FLOAT lpbp_fMaxLookAroundAngleH = 0.0f;  // degrees
  FLOAT lpbp_fMaxLookAroundAngleP = 0.0f;
  Ptr<CPuppetSpineData> lpbp_psdPuppetSpineData;  // may be null
  FLOAT lpbp_fLookRotationOverride = -1.0f;        // below 0: the global default
  FLOAT lpbp_fRenderableRotationOverride = -1.0f;  // below 0: the global default
  FLOAT pbp_fViewHeightCrouch = 0.7f;
  FLOAT pbp_fViewHeightSwim = 0.4f;
  FLOAT pbp_fViewHeightDive = 0.0f;
  FLOAT pbp_fKeepBreathPeriod = 5.0f;  // seconds under water before drowning

  void FixAfterRead(const char *strOwner);
};

// Whether and how hard the puppet can be knocked out.
struct CKnockOutParams {
  BOOL kop_bCanBeInKO = TRUE;
  SLONG kop_slKOKickImpulse = 100000;
  SLONG kop_slKODamage = 100000;
  FLOAT kop_fKOSleep = 2.0f;  // seconds

  void FixAfterRead(const char *strOwner);
};

class CLeggedPuppetParams : public CPuppetParams {
public:
  CLPEnvironmentParams lpp_pepLand;
  CLPEnvironmentParams lpp_pepAir;
  CLPEnvironmentParams lpp_pepWater;
  CLeggedPuppetBodyParams lpp_lpbBody;
  CKnockOutParams lpp_kopKnockOutParams;

  CLeggedPuppetParams();
  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then every legged value that is not finite takes
  // its default.
  void mdPostRead(void);
};

// The parameters of the generic monster; nothing of their own.
class CGenericLeggedPuppetParams : public CLeggedPuppetParams {
public:
  CDataType *mdGetDataType(void) const override;
};
