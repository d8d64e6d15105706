#pragma once
// The flamer: it streams burning napalm. Its weapon index is WI_FLAMER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CFlamerWeaponEntity : public CBaseWeaponEntity {
public:
  CFlamerWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CFlamerWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CFlamerWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CFlamerWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
