#pragma once
// The minigun: a bullet weapon whose barrel spins up before it fires. Its weapon index is WI_MINI_GUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CMiniGunWeaponEntity : public CBaseWeaponEntity {
public:
  CMiniGunWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CMiniGunWeaponParams : public CBaseScatterWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMiniGunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMiniGunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
