#pragma once
// How a spawner's spawnees arrive, shared by the spawners that name it: the
// spawn source's animations and attachment, and an effect, a sound or a
// projectile that announces or carries each spawnee. An effect or a sound
// makes the spawner wait (a spawn delayer); projectile parameters make it
// send the spawnee in a projectile. Stored as "*.sfc" resource files.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"

class CBaseSound;
class CEffect;
class CEntityParams;

class CSpawnEffectConfiguration : public CResource {
public:
  // Read by the spawn source character.
  FLOAT sfxc_fSpawnSourceStopChance = 0.0f;
  BOOL sfxc_bShouldMatchThrowDir = FALSE;
  IDENT sfxc_idSpawnSourcePrepareAnimation;
  IDENT sfxc_idSpawnSourceAnimation;
  IDENT sfxc_idNoAnimAttachment;  // where a manual spawn leaves the spawn source
  // Read by the spawner.
  Ptr<CEffect> sfxc_pefEffect;
  FLOAT sfxc_fEffectPower = 1.0f;
  Ptr<CBaseSound> sfxc_pbsSound;
  FLOAT sfx_fSpawnDelay = 0.0f;     // the older prefix stays: files know it so
  IDENT sfxc_idProjectileObsolete;  // older data; converted once into the parameters below
  Ptr<CEntityParams> sfxc_pgppProjectileParams;
  FLOAT sfxc_fProjectileLifeAfterTouch = -1.0f;
  FLOAT sfxc_fProjectileStretch = 1.0f;
  // Read by the spawnee.
  IDENT sfxc_idSpawneeAnimation;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void);
  // Delivery by a spawn delayer: an effect or a sound is set.
  BOOL HasDelayedSpawn(void) const;
};

// The file type in the resource browser (a service of the application).
void svcStartSpawnEffectConfig(void);
void svcStopSpawnEffectConfig(void);
