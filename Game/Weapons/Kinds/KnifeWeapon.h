#pragma once
// The knife: a melee weapon that needs no ammunition. Each shot strikes
// with a fan of rays; a swing that finds nothing tries once more 0.3 s
// later, so that a foe stepping into reach is still cut. Its weapon index
// is WI_KNIFE.

#include "Game/Weapons/BaseWeaponEntity.h"

class CKnifeWeaponEntity : public CBaseWeaponEntity {
public:
  // The second try of a missed swing; not saved (it lives one step at most).
  Time en_tmSecondTry{0};

  CKnifeWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  void OnStep(void) override;
  void OnWeaponPutDown(void) override;
  void OnWeaponBroughtUp(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  // The strike; TRUE when it hit an entity.
  BOOL TryHit(void);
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
