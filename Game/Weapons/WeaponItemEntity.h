#pragma once
// A weapon lying in the level: the player who picks it up owns the weapon.
// A game started at a later chapter gives the weapons lying in the chapters
// the player has passed.

#include "Game/Weapons/BaseItemEntity.h"
#include "Game/Weapons/AmmoTypes.h"

class CWeaponItemProperties : public CBaseItemProperties {
public:
  WeaponIndex ep_wiWeaponIndex = WI_NONE;

  CDataType *mdGetDataType(void) const override;
};

class CWeaponItemEntity : public CBaseItemEntity {
public:
  WeaponIndex en_wiWeaponIndex = WI_NONE;

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};
