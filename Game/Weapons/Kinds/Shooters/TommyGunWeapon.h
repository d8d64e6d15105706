#pragma once
// The tommy gun: a bullet weapon firing runs of bullets. Its weapon index is WI_TOMMY_GUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CTommyGunWeaponEntity : public CBaseWeaponEntity {
public:
  CTommyGunWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CTommyGunWeaponParams : public CBaseScatterWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CTommyGunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CTommyGunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
