#pragma once
// The sniper rifle: a bullet weapon with a zoom. Its weapon index is WI_SNIPER.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CSniperWeaponEntity : public CBaseWeaponEntity {
public:
  CSniperWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CSniperWeaponParams : public CBaseScatterWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSniperWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSniperWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
