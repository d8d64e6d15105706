#pragma once
// The knife: a melee weapon that needs no ammunition. Its weapon index is WI_KNIFE.

#include "Game/Weapons/BaseWeaponEntity.h"

class CKnifeWeaponEntity : public CBaseWeaponEntity {
public:
  CKnifeWeaponEntity();
  CDataType *mdGetDataType(void) const override;
};

class CKnifeWeaponParams : public CBaseWeaponParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CKnifeWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CKnifeWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
