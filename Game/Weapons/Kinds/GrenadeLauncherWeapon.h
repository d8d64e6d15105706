#pragma once
// The grenade launcher: it launches grenades, the faster the longer fire
// was held (a charging weapon). Its weapon index is WI_GRENADE_LAUNCHER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CGrenadeLauncherWeaponEntity : public CBaseWeaponEntity {
public:
  CGrenadeLauncherWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
};

class CGrenadeLauncherWeaponParams : public CBaseWeaponParams {
public:
  CGrenadeLauncherWeaponParams();
  CDataType *mdGetDataType(void) const override;
  // Values the weapon cannot act on take this class's defaults.
  void mdPostRead(void);
};

class CGrenadeLauncherWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGrenadeLauncherWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};

// The rest of a charged shot after the base OnFire answered bFired: the
// owner launches the parameters' projectile from the fire placement at
// min + fCharge x (max - min) of the launch velocities, with the firing
// power, naming the weapon. FALSE when nothing was launched: no shot, a
// stop, or parameters missing or not of pdtParams.
BOOL wpnLaunchChargedProjectile(CBaseWeaponEntity *penWeapon, CDataType *pdtParams, BOOL bFired, BOOL bStop,
                                FLOAT fCharge, FLOAT fFiringPower, const IDENT &idWeapon);
