#pragma once
// The minigun: a bullet weapon whose barrels spin up before it fires and
// down after its last shot, with spin sounds and a click on its own sound
// sources, a controller vibration that follows the barrel speed, and barrel
// smoke and shell casings for as long as a run lasts. Its weapon index is
// WI_MINI_GUN.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"

class CBaseSound;

// What the spin sound source plays.
enum MiniGunSpinSound : INDEX {
  MGSS_SILENT = 0,
  MGSS_SPINNING_UP = 1,
  MGSS_SPINNING = 2,
  MGSS_SPINNING_DOWN = 3,
};

// The play flags of the spin sounds, the click and the spin-up vibration.
inline constexpr ULONG WPN_MINIGUN_SOUND_FLAGS = 6;
inline constexpr ULONG WPN_MINIGUN_LOOPING_SOUND_FLAGS = 7;
inline constexpr ULONG WPN_MINIGUN_SPIN_UP_VIBRATION_FLAGS = 5;

class CMiniGunWeaponEntity : public CBaseWeaponEntity {
public:
  Handle<CEntity> en_henShooter;      // the private shooter; run time only
  Handle<CSoundSource> en_hssSpin;    // spin-up, spin and spin-down (owned); run time only
  Handle<CSoundSource> en_hssClick;   // owned; run time only
  MiniGunSpinSound en_mgssSpinSound = MGSS_SILENT;  // not reflected

  CMiniGunWeaponEntity();
  ~CMiniGunWeaponEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The run effects end and the two sound sources go with the weapon.
  void OnDelete(void) override;
  // The shooter and the sound sources are not saved: a restored weapon
  // makes them again.
  void OnAfterRestore(void) override;
  // The charging vibration follows the barrel speed.
  void OnStep(void) override;
  void SetupSoundSources(void) override;
  BOOL HasLoopingFireSound(void) override { return TRUE; }
  void SetOwner(CEntity *penOwner) override;
  void ReacquireOwner(void) override;
  // The barrels: a spine adjuster of the bone "Barrels".
  CMotionHandler *CreatePartMover(void) override;
  void PutDown(BOOL bForce) override;
  void FireReleased(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  BOOL BeginFiring(BOOL *pbStop) override;
  // The first shot of a run starts the run effects.
  void FireDueShots(FLOAT fFirePower, BOOL *pbStop) override;

  // The shooter of the weapon's parameters; none when they are missing or
  // of another class.
  void CreateShooter(void);
  // Switches the spin source to the sound of the new state (the channel
  // stops for the silent state or a sound not set); parameters of another
  // class trip the code guard and change nothing.
  void SwitchSpinSound(MiniGunSpinSound mgss);
  void PlayClick(void);
};

class CMiniGunWeaponParams : public CBaseScatterWeaponParams {
public:
  SLONG mgwp_slBulletDamage = 5;
  Ptr<CBaseSound> mgwp_pbsClick;
  Ptr<CBaseSound> mgwp_pbsSpin;
  Ptr<CBaseSound> mgwp_pbsSpinUp;
  Ptr<CBaseSound> mgwp_pbsSpinDown;

  CMiniGunWeaponParams();
  ~CMiniGunWeaponParams() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void);
};

class CMiniGunWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMiniGunWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
