#pragma once
// What the bullet weapons share: a private shooter, made from the weapon's
// parameters when the weapon is made, that casts the bullets of each shot
// and credits them to whoever holds the weapon now. It lives exactly as long
// as its weapon and is never saved.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/ScatterWeaponParams.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"

// What a kind gives its shooter besides the parameters' bullet settings.
struct SShooterWeaponSetup {
  const CPattern *sws_ppatPattern = nullptr;  // null: none
  INDEX sws_ctBullets = 1;                     // per shot
  SLONG sws_slBulletDamage = 0;
  EDamageType sws_dmtDamageType = DMT_BULLET;
  FLOAT sws_fRayRadius = 0.1f;
};

// The ray radius of a shotgun's pellets: 0.3 in a deathmatch game (the
// running game's type is GT_DEATHMATCH), else 0.1.
FLOAT wpnShotgunRayRadius(void);

// Makes the weapon's shooter from the parameters and the set-up into
// henShooter (left empty when no shooter could be made).
void wpnCreateWeaponShooter(Handle<CEntity> &henShooter, const CBaseScatterWeaponParams &bswp,
                            const SShooterWeaponSetup &sws);
// The shooter of the handle while it exists.
CShooterEntity *wpnGetWeaponShooter(const Handle<CEntity> &henShooter);
// Gives the shooter, when it exists, the weapon's owner.
void wpnReownWeaponShooter(const Handle<CEntity> &henShooter, CBaseWeaponEntity *penWeapon);
// The rest of a shot after the base OnFire answered bFired: the shooter fires
// from the weapon's fire placement naming the weapon identifier. FALSE when
// nothing was fired; bStop is set when the weapon went away during the shot.
BOOL wpnFireWeaponShooter(CBaseWeaponEntity *penWeapon, const Handle<CEntity> &henShooter, const IDENT &idWeapon,
                          BOOL bFired, BOOL &bStop);
// Deletes the shooter when it still exists.
void wpnDeleteWeaponShooter(Handle<CEntity> &henShooter);

class CSoundSource;
// Sets a weapon kind's own sound source up as the base sets its ring: on the
// owner puppet, hung on its model 1.5 up and 1 ahead, with the global weapon
// hot spot and fall-off. Nothing without the source or an owner puppet.
void wpnSetupOwnerSoundSource(CSoundSource *pss, CBaseWeaponEntity *penWeapon);
