#pragma once
// The tommy gun: a bullet weapon firing runs of bullets, with a looping fire
// sound and owner fire animation, and barrel smoke and shell casings for as
// long as a run lasts. Its weapon index is WI_TOMMY_GUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CTommyGunWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;  // the private shooter; run time only

  CTommyGunWeaponEntity();
  ~CTommyGunWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The run effects end with the weapon.
  void OnDelete(void) override;
  // The shooter is not saved: a restored weapon makes it again.
  void OnAfterRestore(void) override;
  BOOL HasLoopingFireSound(void) override { return TRUE; }
  BOOL HasLoopingPlayerFireAnim(void) override { return TRUE; }
  void SetOwner(CEntity *penOwner) override;
  void ReacquireOwner(void) override;
  void PutDown(BOOL bForce) override;
  void FireReleased(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  // The first shot of a run starts the run effects.
  void FireDueShots(FLOAT fFirePower, BOOL *pbStop) override;
  // The shooter of the weapon's parameters; none when they are missing or
  // of another class.
  void CreateShooter(void);
};

class CTommyGunWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG uwp_slBulletDamage = 5;

  CTommyGunWeaponParams();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CTommyGunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CTommyGunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
