#pragma once
// The double shotgun: each shot a volley of pellets in four rows, wider rays in
// a deathmatch. Its weapon index is WI_DOUBLE_SHOTGUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CDoubleShotgunWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;  // the private shooter; run time only

  CDoubleShotgunWeaponEntity();
  ~CDoubleShotgunWeaponEntity() override;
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

class CDoubleShotgunWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG dswp_ctBullets = 14;
  SLONG dswp_slBulletDamage = 10;

  CDoubleShotgunWeaponParams();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CDoubleShotgunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CDoubleShotgunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
