#pragma once
// The chainsaw: a melee weapon that needs no ammunition. Its weapon index is WI_CHAINSAW.

#include "Game/Weapons/BaseWeaponEntity.h"

class CChainsawWeaponEntity : public CBaseWeaponEntity {
public:
  CChainsawWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CChainsawWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CChainsawWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CChainsawWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
