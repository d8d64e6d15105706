#pragma once
// Weapon items: one class per weapon, giving the weapon and a first load
// of its ammunition. They hold the weapon's parameters so that these load
// with the level. A dying player's weapons fall as such items; a game
// started at a later chapter gives the weapons lying in the chapters passed.

#include "Game/Items/BaseItemEntity.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CBaseWeaponParams;
class CBaseWeaponRenderingParams;

// The weapon kinds of the first-episode levels (declared for them; nothing
// holds one).
enum VQ1WeaponItemType : INDEX {
  WIT_COLT = 1,
  WIT_SINGLESHOTGUN = 2,
  WIT_DOUBLESHOTGUN = 3,
  WIT_TOMMYGUN = 4,
  WIT_MINIGUN = 5,
  WIT_ROCKETLAUNCHER = 6,
  WIT_GRENADELAUNCHER = 7,
  WIT_SNIPER = 8,
  WIT_FLAMER = 9,
  WIT_LASER = 10,
  WIT_CHAINSAW = 11,
  WIT_CANNON = 12,
  WIT_GHOSTBUSTER = 13,
};

class CWeaponItemProperties : public CBaseItemProperties {
public:
  // The weapon of an item of this general class; the kinds name their own.
  WeaponIndex ep_wiWeaponIndex = WI_NONE;

  CDataType *mdGetDataType(void) const override;
  // A weapon outside the table read from a world counts as none.
  void mdPostRead(void) override;
};

class CWeaponItemEntity : public CBaseItemEntity {
public:
  WeaponIndex en_wiWeaponIndex = WI_NONE;
  Ptr<CBaseWeaponParams> en_pbwpWeaponParams;
  Ptr<CBaseWeaponRenderingParams> en_pbwpWeaponRenderParams;
  SLONG en_slAmmoQuantity = 0;  // given with the weapon
  // A weapon a dying player let fall: it flies off with the launch
  // velocity, carries the ammunition the player had and goes away after
  // its stay time.
  BOOL en_bDropped = FALSE;
  Vector3f en_vLaunchVelocity = Vector3f(0, 0, 0);
  INDEX en_ctAmmo = 0;
  FLOAT en_fStayTime = 0.0f;

  CWeaponItemEntity();
  ~CWeaponItemEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  IDENT GetIdleAnimation(void) override;
  CEffect *GetItemParticles(void) override;
  BOOL OnlyFirstPlayerPicks(void) override;
  SLONG GetScoreValue(void) override { return 100; }
  // The weapon, then its ammunition.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
  virtual SLONG GetAmmoQuantity(void) { return en_slAmmoQuantity; }

protected:
  void SetWeapon(WeaponIndex wi, SLONG slAmmo, const char *strModel);
  // The pick with the weapon given.
  void PickWeapon(CPlayerPuppetEntity *ppup, BOOL bTakenForAll, WeaponIndex wi);
};

// New properties (the caller's) of the item a dropped weapon of the index
// becomes (the double colt falls as a colt); null for the knife, the sniper
// and what is no weapon.
CWeaponItemProperties *itmNewWeaponItemProperties(INDEX iWeapon);

// A dropped item of the weapon at the placement, created during play; it
// deletes itself after fStayTime seconds (at once for a stay time that is
// not positive). Null for a weapon that falls as no item or when the item
// cannot be made.
CWeaponItemEntity *wpnCreateDroppedWeaponItem(WeaponIndex wi, const QuatVect &qvPlacement, const Vector3f &vLaunchVelocity,
                                              INDEX ctAmmo, FLOAT fStayTime);

class CChainsawItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CChainsawItemEntity : public CWeaponItemEntity {
public:
  CChainsawItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CColtItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CColtItemEntity : public CWeaponItemEntity {
public:
  CColtItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
  // The second colt for a player who holds one.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
};

class CSingleShotgunItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CSingleShotgunItemEntity : public CWeaponItemEntity {
public:
  CSingleShotgunItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CDoubleShotgunItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CDoubleShotgunItemEntity : public CWeaponItemEntity {
public:
  CDoubleShotgunItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CTommyGunItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTommyGunItemEntity : public CWeaponItemEntity {
public:
  CTommyGunItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CMiniGunItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CMiniGunItemEntity : public CWeaponItemEntity {
public:
  CMiniGunItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CRocketLauncherItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CRocketLauncherItemEntity : public CWeaponItemEntity {
public:
  CRocketLauncherItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CGrenadeLauncherItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGrenadeLauncherItemEntity : public CWeaponItemEntity {
public:
  CGrenadeLauncherItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CFlamerItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CFlamerItemEntity : public CWeaponItemEntity {
public:
  CFlamerItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CLaserItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CLaserItemEntity : public CWeaponItemEntity {
public:
  CLaserItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CSniperItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CSniperItemEntity : public CWeaponItemEntity {
public:
  CSniperItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CCannonItemProperties : public CWeaponItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CCannonItemEntity : public CWeaponItemEntity {
public:
  CCannonItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CBrovikBombItemProperties : public CWeaponItemProperties {
public:
  CBrovikBombItemProperties() { ep_bOnlyFirstPlayerPicks = TRUE; }
  CDataType *mdGetDataType(void) const override;
};
class CBrovikBombItemEntity : public CWeaponItemEntity {
public:
  CBrovikBombItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
  // Always taken away for everybody by the first pick.
  void OnCreate(CEntityProperties *pep) override;
  SLONG GetPickedQuantity(void) override { return 1; }
};
