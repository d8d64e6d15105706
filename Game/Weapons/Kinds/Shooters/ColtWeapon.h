#pragma once
// The colt: one bullet a shot with a static trail. Held in both hands it is
// the double colt, two colts of which the left fires only while the right
// recoils and reloads a moment after it. Its weapon index is WI_COLT, and
// WI_DOUBLE_COLT for a colt made for that index.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

// How long after the right-hand colt the left one starts its reload.
inline constexpr FLOAT WPN_LEFT_COLT_RELOAD_DELAY = 0.5355f;
// The play flags of the reload's charging vibration.
inline constexpr ULONG WPN_COLT_RELOAD_VIBRATION_FLAGS = 4;

class CColtWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;             // the private shooter; run time only
  Time en_tmReloadDesired = WPN_TIME_NONE;   // when a reload is wanted; none: not

  CColtWeaponEntity();
  ~CColtWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The shooter is not saved: a restored weapon makes it again.
  void OnAfterRestore(void) override;
  void OnStep(void) override;
  void SetOwner(CEntity *penOwner) override;
  void ReacquireOwner(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  BOOL IsFireHeld(void) override;
  BOOL NeedsReload(void) override;
  BOOL IsInRecoil(void) override;
  void StartReload(void) override;
  // The shooter of the weapon's parameters; none when they are missing or
  // of another class.
  void CreateShooter(void);
  // The weapon the owner holds in that hand (null without one).
  CBaseWeaponEntity *GetOwnerHandWeapon(BOOL bRightHand) const;
};

class CColtWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG cwp_slBulletDamage = 5;

  CColtWeaponParams();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CColtWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CColtWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
