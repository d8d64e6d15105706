#pragma once
// The rocket launcher: it launches rockets at their own speed at once.
// Its weapon index is WI_ROCKET_LAUNCHER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CRocketLauncherWeaponEntity : public CBaseWeaponEntity {
public:
  CRocketLauncherWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
};

class CRocketLauncherWeaponParams : public CBaseWeaponParams {
public:
  CRocketLauncherWeaponParams();
  CDataType *mdGetDataType(void) const override;
  // Values the weapon cannot act on take this class's defaults.
  void mdPostRead(void);
};

class CRocketLauncherWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRocketLauncherWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};

// A shot of the parameters' projectile, launched through the weapon's owner
// from the fire placement, named by the weapon; FALSE without an owner
// puppet or parameters.
BOOL wpnLaunchOwnersProjectile(CBaseWeaponEntity *pen, const IDENT &idWeapon);
