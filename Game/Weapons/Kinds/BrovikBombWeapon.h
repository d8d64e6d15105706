#pragma once
// The Brovik bomb: firing lights its fuse; when the fire animation ends it
// kills every evil puppet within 250 m of the holder at once, credited to
// the holder, and the world information notes the moment. A second later
// the next bomb is readied, or the holder switches weapons.
// Its weapon index is WI_BROVIK_BOMB.

#include "Game/Weapons/BaseWeaponEntity.h"

class CBrovikBombWeaponEntity : public CBaseWeaponEntity {
public:
  CBrovikBombWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  // Lights the fuse; always FALSE, so that the run stops at once without a
  // recoil.
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  void Explode(void) override;
  // A second after the explosion: the reload of the next bomb, or idle.
  void OnExplosionFinished(void);
};

class CBrovikBombWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
