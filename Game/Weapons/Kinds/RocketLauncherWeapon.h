#pragma once
// The rocket launcher: it launches rockets. Its weapon index is WI_ROCKET_LAUNCHER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CRocketLauncherWeaponEntity : public CBaseWeaponEntity {
public:
  CRocketLauncherWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CRocketLauncherWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRocketLauncherWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRocketLauncherWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
