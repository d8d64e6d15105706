#pragma once
// CSpawnerEntity: brings characters into the world, up to a total. Spawners
// of one side share that side's spawn slots, which the world information
// keeps: a spawner whose side is full waits for a slot and is woken when a
// character of that side goes.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CLevelStats;

// The side whose slots a spawner counts against.
enum ESpawneeCountLimitType : INDEX {
  SCLT_INVALID = 0,
  SCLT_NONE = 1,
  SCLT_GOOD = 2,
  SCLT_EVIL = 3,
  SCLT_MISC = 4,
};

// How a spawn source gives its spawnee out: the chance it stops doing so,
// whether the spawnee leaves in the direction of the throw, and the
// animations and attachment involved.
struct CSpawnEffectConfiguration {
  FLOAT sfxc_fSpawnSourceStopChance = 0.0f;
  BOOL sfxc_bShouldMatchThrowDir = FALSE;
  IDENT sfxc_idSpawnSourcePrepareAnimation;
  IDENT sfxc_idSpawnSourceAnimation;
  IDENT sfxc_idNoAnimAttachment;
  IDENT sfxc_idSpawneeAnimation;
};

class CSpawnerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpawnerEntity : public SBaseEntity {
public:
  CSpawnEffectConfiguration en_sfcSpawnEffectConfig;
  ESpawneeCountLimitType en_scltSpawneeCountLimitType = SCLT_NONE;
  INDEX en_ctTotal = 0;     // characters it spawns in all
  INDEX en_ctSpawned = 0;   // spawned so far
  Handle<CEntity> en_henOwner;
  QuatVect en_qvPlacement = QuatVect::Identity();
  Vector3f en_vSpawnVelocity = Vector3f(0, 0, 0);
  BOOL en_bDeathSpawner = FALSE;    // spawns where a puppet died
  BOOL en_bDoubleInBrovik = FALSE;  // spawns twice as many at the hardest difficulty
  // Spawns when a puppet dies; its spawnees cannot be hurt in their birth tick.

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  // A slot of its side came free: the spawner may try again. The plain
  // spawner has nothing waiting to spawn.
  virtual void WakeUp(void) {}

  // Templates and death sources.
  Handle<CEntity> en_henTemplate;                       // the character it spawns copies of
  Handle<CEntityProperties> en_hepPlaced;               // its own placed properties
  CStaticStackArray<Handle<CEntity>> en_ahenDeathSources;  // whose deaths it spawns at
  // The template tells the spawner about itself.
  virtual void SetTemplate(CEntity *penTemplate) { en_henTemplate = penTemplate; }
  // Reads its placed properties again (after its template changed).
  virtual void ReReadProperties(void);
  // A character whose death this spawner spawns at; each once.
  virtual void RegisterDeathSource(CEntity *pen);
  // What the puppets it serves tell it. A death spawner spawns at the
  // placement of a puppet that died; the plain spawner keeps no spawnee of
  // its own to make there, nor counts its spawn source or its spawnees.
  virtual void SpawnAtPlacement(const QuatVect &qvPlacement) { (void)qvPlacement; }
  virtual void OnSpawnSourceDied(CEntity *penSource) { (void)penSource; }
  virtual void OnSpawneeKilled(CEntity *penSpawnee) { (void)penSpawnee; }
  // A kill counted for a puppet whose death this spawner spawns at: the
  // spawner's template counts as killed that many times.
  virtual void CountSpawnees(CLevelStats &ls, INDEX ctCount);
};
