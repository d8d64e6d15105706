#pragma once
// The laser: it fires bolts of electricity. Its weapon index is WI_LASER.

#include "Game/Weapons/BaseWeaponEntity.h"

class CLaserWeaponEntity : public CBaseWeaponEntity {
public:
  CLaserWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CLaserWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLaserWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLaserWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
