#pragma once
// The single shotgun: each shot a volley of pellets in two rows, wider rays in a
// deathmatch. Its weapon index is WI_SINGLE_SHOTGUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CSingleShotgunWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;  // the private shooter; run time only

  CSingleShotgunWeaponEntity();
  ~CSingleShotgunWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The shooter is not saved: a restored weapon makes it again.
  void OnAfterRestore(void) override;
  void SetOwner(CEntity *penOwner) override;
  void ReacquireOwner(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  // The shooter of the weapon's parameters; none when they are missing or
  // of another class.
  void CreateShooter(void);
};

class CSingleShotgunWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG aswp_ctBullets = 7;
  SLONG aswp_slBulletDamage = 10;

  CSingleShotgunWeaponParams();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CSingleShotgunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSingleShotgunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
