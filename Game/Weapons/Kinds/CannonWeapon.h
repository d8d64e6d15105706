#pragma once
// The cannon: it fires cannon balls, charged as the grenade launcher is; the
// charge is also the ball's power. Its weapon index is WI_CANNON.

#include "Game/Weapons/BaseWeaponEntity.h"

class CCannonWeaponEntity : public CBaseWeaponEntity {
public:
  CCannonWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
};

class CCannonWeaponParams : public CBaseWeaponParams {
public:
  CCannonWeaponParams();
  CDataType *mdGetDataType(void) const override;
  // Values the weapon cannot act on take this class's defaults.
  void mdPostRead(void);
};

class CCannonWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CCannonWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
