#pragma once
// A weapon lying in the level: the player who picks it up owns the weapon.
// A game started at a later chapter gives the weapons lying in the chapters
// the player has passed.

#include "Game/Items/BaseItemEntity.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Math/Quaternion.h"

class CWeaponItemProperties : public CBaseItemProperties {
public:
  WeaponIndex ep_wiWeaponIndex = WI_NONE;

  CDataType *mdGetDataType(void) const override;
};

class CWeaponItemEntity : public CBaseItemEntity {
public:
  WeaponIndex en_wiWeaponIndex = WI_NONE;
  // A weapon a dying player let fall: it flies off with the launch
  // velocity, carries the ammunition the player had and goes away after
  // its stay time.
  BOOL en_bDropped = FALSE;
  Vector3f en_vLaunchVelocity = Vector3f(0, 0, 0);
  INDEX en_ctAmmo = 0;
  FLOAT en_fStayTime = 0.0f;

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};

// A dropped item of the weapon at the placement; it deletes itself after
// fStayTime seconds (at once for a stay time that is not positive). Null
// outside the weapons or when the item cannot be made.
CWeaponItemEntity *wpnCreateDroppedWeaponItem(WeaponIndex wi, const QuatVect &qvPlacement, const Vector3f &vLaunchVelocity,
                                              INDEX ctAmmo, FLOAT fStayTime);
