#pragma once
// The grenade launcher: it launches grenades. Its weapon index is WI_GRENADE_LAUNCHER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CGrenadeLauncherWeaponEntity : public CBaseWeaponEntity {
public:
  CGrenadeLauncherWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CGrenadeLauncherWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGrenadeLauncherWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGrenadeLauncherWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
