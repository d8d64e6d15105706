#pragma once
// The Brovik bomb: it kills outright. Its weapon index is WI_BROVIK_BOMB.

#include "Game/Weapons/BaseWeaponEntity.h"

class CBrovikBombWeaponEntity : public CBaseWeaponEntity {
public:
  CBrovikBombWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
