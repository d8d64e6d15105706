#pragma once
// The chainsaw: a melee weapon that needs no ammunition. It runs its own
// step: held fire revs it up into its cutting pose, it cuts in ticks of
// 0.05 s for as long as fire is held, and revs down into idle; a put-down
// asked for meanwhile waits until it idles. Its weapon index is
// WI_CHAINSAW.

#include "Game/Weapons/BaseWeaponEntity.h"

#include "Engine/Input/Vibration/VibrationFX.h"

class CChainsawWeaponEntity : public CBaseWeaponEntity {
public:
  BOOL en_bFiring = FALSE;            // in the cutting pose, cutting
  BOOL en_bPutDownRequested = FALSE;  // put down once idle

  CChainsawWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  void OnStep(void) override;
  void PutDown(BOOL bForce) override;
  void OnWeaponPutDown(void) override;
  void OnWeaponBroughtUp(void) override;
  // The saw stops when the step sees fire no longer held.
  void FireReleased(void) override {}
  BOOL BeginFiring(BOOL *pbStop) override;
  BOOL IsBusy(void) override { return FALSE; }

  // The ticks due since the last cut, each 10 times the owner's damage
  // multiplier, in one strike; the rest of a tick carries over.
  void Cut(void);
  void EndFiring(void);
  // The ends of the rev-up and the rev-down, scheduled as thinks.
  void FiringPoseReached(void);
  void IdlePoseReached(void);
};

class CChainsawWeaponParams : public CBaseWeaponParams {
public:
  Ptr<CVibrationFX> cwp_pvfxIdleVibration;  // the idling engine

  CDataType *mdGetDataType(void) const override;
};

class CChainsawWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CChainsawWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
