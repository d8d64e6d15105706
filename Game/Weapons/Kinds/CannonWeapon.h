#pragma once
// The cannon: it fires cannon balls. Its weapon index is WI_CANNON.

#include "Game/Weapons/BaseWeaponEntity.h"

class CCannonWeaponEntity : public CBaseWeaponEntity {
public:
  CCannonWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CCannonWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CCannonWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CCannonWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
