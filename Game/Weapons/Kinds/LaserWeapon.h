#pragma once
// The laser: four barrels fire bolts of electricity in turn, ten a second,
// while a looping "Fire" animation spins them; each shot plays its barrel's
// recoil, started as far into itself as the shot came late, so that the
// animations keep the firing period. Its weapon index is WI_LASER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CLaserWeaponEntity : public CBaseWeaponEntity {
public:
  INDEX en_iLaserBarrel = 0;  // the barrel that fires next, 0 to 3
  BOOL en_bFiring = FALSE;    // set once firing has begun

  CLaserWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  // A saved barrel outside 0..3 is taken modulo 4.
  void mdPostRead(void) override;
  // Not while recoiling, nor while "Fire" still plays out its turn: the run
  // keeps the idle animation under its own.
  void PlayIdleAnim(void) override;
  IDENT GetBarrelName(void) override;
  // Ends the run; "Fire" finishes the turn it is in and stops.
  void FireReleased(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  // None: the barrels' own animations stand for it.
  IDENT GetFireAnim(void) override { return IDENT(); }
  BOOL BeginFiring(BOOL *pbStop) override;
  void FireDueShots(FLOAT fFirePower, BOOL *pbStop) override;
  // Ten shots a second.
  FLOAT GetRecoilDuration(void) override { return 0.1f; }
};

class CLaserWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLaserWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLaserWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
