#pragma once
// CSpawnerEntity: creates entities during play from a template, a copy of
// the properties of the entity that names it (or of a multi-spawner's
// weighted templates). Its spawning type and state machine decide when to
// spawn (SpawnerStates.cpp), its delivery where and how each spawnee
// arrives (SpawnerDelivery.cpp); it counts what it spawned and what of it
// was killed or picked and tells level scripts of each. Spawners of one
// side share that side's spawn slots, which the world information keeps.
// Simulation thread only.
//
//   pspn->SetSpawnProperties(pepTemplate, henTemplate);  // by the template
//   SendEntityEvent(nullptr, pspn, EET_START, nullptr);  // or SpawnSimple()

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/LevelLogic/Spawning/SpawnEffectConfiguration.h"

class CAspect;
class CBaseSound;
class CEditorPrimitiveRenderable;
class CFormation;
class CLauncher;
class CLevelStats;

// The side whose spawn slots a spawner's spawnees take.
enum ESpawneeCountLimitType : INDEX {
  SCLT_INVALID = 0,
  SCLT_NONE = 1,
  SCLT_GOOD = 2,
  SCLT_EVIL = 3,
  SCLT_MISC = 4,
};

enum SpawnerState : INDEX {
  SS_INACTIVE = 0,
  SS_WAIT_SPAWN_SOURCE = 1,
  SS_SPAWN_SOURCE_DIED = 2,  // final: no state change is accepted any more
  SS_SPAWN_SOURCE_AND_SPAWN_EFFECT = 3,
  SS_WAIT_FREE_SPAWN_SLOT = 4,
  SS_SPAWN_ENTITY_PROCEDURE = 5,
  SS_SIMPLE_SPAWNER_ENTRY_POINT = 6,
  SS_DELAY_SINGLE_AND_SPAWN = 7,
  SS_WAIT_SPAWNEE_DEATH_DELAY = 8,
  SS_WAIT_SPAWNEE_DEATH = 9,
  SS_MAINTAIN_GROUP_SPAWNER_ENTRY_POINT = 10,
  SS_WAIT_ALL_SPAWNEES_TO_DIE = 11,
  SS_RESPAWN_BY_GROUP_SPAWNER_ENTRY_POINT = 12,
  SS_RESPAWNER_ENTRY_POINT = 13,
  SS_TRIGGERED_ENTRY_POINT = 14,
  SS_TELEPORTER_ENTRY_POINT = 15,
  SS_SHUT_DOWN = 16,
};

// Taken at the first start and kept until the counters are reset.
enum SpawningType : INDEX {
  ST_NONE = 0,
  ST_SIMPLE = 1,
  ST_GROUP = 2,
  ST_MAINTAIN_GROUP = 3,
  ST_RESPAWN_BY_GROUP = 4,
  ST_MANUAL = 5,
  ST_RESPAWNER = 6,
  ST_TRIGGERED = 7,
  ST_TELEPORTER = 8,
};

// How entity events drive the spawner.
enum VQ1EnemySpawnerType : INDEX {
  EST_SIMPLE = 0,
  EST_RESPAWNER = 1,
  EST_DESTROYABLE = 2,
  EST_TRIGGERED = 3,
  EST_TELEPORTER = 4,
  EST_RESPAWNERBYONE = 5,  // obsolete: refused with a warning
  EST_MAINTAINGROUP = 6,
  EST_RESPAWNGROUP = 7,
};

class CSpawnerProperties : public SBaseProperties {
public:
  INDEX ep_ctTotal = 1;
  INDEX ep_ctGroup = 1;
  FLOAT ep_fDelayInitial = 0.0f;
  FLOAT ep_fDelaySingle = 0.0f;
  FLOAT ep_fDelayGroup = 1.0f;
  FLOAT ep_fSpawneeDeathDelay = 0.0f;
  Handle<CEntityProperties> ep_hepSpawnSource;
  Ptr<CSpawnEffectConfiguration> ep_sfcSpawnEffectConfig;
  CLauncher *ep_hlcLauncher = nullptr;  // owned
  CFormation *ep_hfFormation = nullptr;  // owned
  BOOL ep_bAutoFallDown = FALSE;
  FLOAT ep_fRndBase;  // uniform in [0, 1), drawn at construction
  BOOL ep_bGroupSpawner = FALSE;
  BOOL ep_bDoubleInBrovik = FALSE;
  Handle<CEntityProperties> ep_hepPatrolTarget;
  VQ1EnemySpawnerType ep_estEnemySpawnerType = EST_SIMPLE;
  Handle<CEntityProperties> ep_hepTacticsHolder;
  BOOL ep_bTacticsAutostart = TRUE;
  Handle<CEntityProperties> ep_hepTeleporterSource;
  BOOL ep_bSpawnEffect = TRUE;

  CSpawnerProperties();
  ~CSpawnerProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Older markers launchers move their closest-to-player flag into their
  // markers list once; values the spawner cannot use take safe ones.
  void mdPostRead(void) override;
};

class CSpawnerEntity : public SBaseEntity {
public:
  INDEX en_ctGroup = 0;
  INDEX en_ctTotal = 0;
  FLOAT en_fDelayInitial = 0.0f;
  FLOAT en_fSpawneeDeathDelay = 0.0f;
  FLOAT en_fDelaySingle = 0.0f;
  FLOAT en_fDelayGroup = 0.0f;
  INDEX en_ctSpawned = 0;
  INDEX en_ctGroupsToSpawn = 0;
  INDEX en_ctKilledSpawnees = 0;       // killed or picked
  Handle<CEntityProperties> en_hepSpawnProperties;  // owned copy of the template's
  Handle<CEntity> en_henLastSpawned;
  Handle<CEntity> en_henOwner;         // the template entity or multi-spawner
  Handle<CEditorPrimitiveRenderable> en_hprEditorMarker;  // not reflected
  CFormation *en_hfFormation = nullptr;  // owned copy
  Handle<CEntity> en_henSpawnSource;
  Handle<CEntity> en_henSpawnerExploiter;
  CLauncher *en_hlcLauncher = nullptr;   // owned copy
  FLOAT en_fLaunchPitch = 0.0f;          // radians
  Ptr<CSpawnEffectConfiguration> en_sfcSpawnEffectConfig;
  SpawningType en_stSpawningType = ST_NONE;
  QuatVect en_qvSpawnOrigin = QuatVect::Identity();
  Vector3f en_vSpawnVelocity = Vector3f(0, 0, 0);
  BOOL en_bRBGSpawnerIsSpawningGroup = FALSE;
  BOOL en_bAutoFallDown = FALSE;
  BOOL en_bSpawningPaused = FALSE;
  FLOAT en_fRndBase = 0.0f;
  ESpawneeCountLimitType en_scltSpawneeCountLimitType = SCLT_NONE;
  BOOL en_bGroupSpawner = FALSE;
  SpawnerState en_ssState = SS_INACTIVE;
  Ptr<CBaseSound> en_pbsSpawneeDelivered;  // loaded and held, not played
  BOOL en_bDeathSpawner = FALSE;  // no slot bookkeeping nor "OneSpawned" counting
  BOOL en_bDoubleInBrovik = FALSE;
  Handle<CEntity> en_henPatrolTarget;
  VQ1EnemySpawnerType en_estEnemySpawnerType = EST_SIMPLE;
  Handle<CEntity> en_henTacticsHolder;
  BOOL en_bTacticsAutostart = TRUE;
  INDEX en_ctTriggered = 0;
  Handle<CEntity> en_henTeleporterSource;
  BOOL en_bSpawnEffect = FALSE;
  // Characters whose deaths this spawner spawns at (not reflected).
  CStaticStackArray<Handle<CEntity>> en_ahenDeathSources;

  ~CSpawnerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved members outside their ranges take safe values.
  void mdPostRead(void) override;
  // The spawn effect configuration; a shared one at its defaults without one.
  const CSpawnEffectConfiguration &GetSpawnEffectConfig(void) const;

  // ---- Entity operations (SpawnerEntity.cpp) ----
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The owner's placement; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  // The spawn source first, then the spawner.
  void OrderForIteration(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- Added operations, in slot order ----
  virtual CString GetSpawneeName(void);
  virtual void SetSpawnerExploiter(const Handle<CEntity> &henExploiter);
  virtual void SetState(SpawnerState ssNew);
  virtual void ResumeIfInactive(void);
  virtual void ResetCounters(void);
  virtual void OnOneSpawned(void);
  virtual void SpawnOneSpawnee(const QuatVect &qvPlacement, INDEX iSpawnee, const Vector3f &vVelocity, BOOL bLaunch);
  virtual void LaunchSpawnee(CEntity *penSpawnee, const Vector3f &vLinear, const Vector3f &vAngular);
  virtual void UpdateLauncherPreview(void);
  virtual void UpdateFormationPreview(void);
  virtual void SetSpawnProperties(CEntityProperties *pepTemplate, const Handle<CEntity> &henOwner);
  virtual void OnSpawneeKilled(CEntity *penSpawnee);
  virtual void OnSpawneePicked(CEntity *penItem, CEntity *penPicker);
  virtual void SpawnAtOrigin(void);
  virtual void DeliverSpawnee(const QuatVect &qvPlacement, const Vector3f &vVelocity, INDEX iSpawnee);
  virtual void OnSpawnFailed(void);
  virtual void OnSpawnSourceReady(const QuatVect &qvPlacement);
  virtual void OnSpawnSourceDied(void);
  virtual void SpawnSourceAndSpawnEffect(void);
  virtual void WaitFreeSpawnSlot(void);
  virtual void ContinueSpawning(void);
  virtual void SpawnEntityProcedure(void);
  virtual void OnGroupProgress(void);
  virtual Handle<CEntity> CommonEntryPoint(void);
  virtual void SimpleSpawnerEntryPoint(void);
  virtual void StartSpawning(void);
  virtual void DelaySingleAndSpawn(void);
  virtual void WaitSpawneeDeathDelay(void);
  virtual void OnSpawneeGone(CEntity *penSpawnee);
  virtual void MaintainGroupSpawnerEntryPoint(void);
  virtual void WaitAllSpawneesToDie(void);
  virtual void RespawnByGroupSpawnerEntryPoint(void);

  // ---- State entry points (SpawnerStates.cpp) ----
  void RespawnerEntryPoint(void);
  void TriggeredSpawnerEntryPoint(void);
  void TeleporterSpawnerEntryPoint(void);
  // The delay before the next spawn: initial, group or single.
  FLOAT GetNextSpawnDelay(void) const;
  // A delay above 0 schedules StartSpawning; otherwise it runs at once.
  void ScheduleNextSpawn(FLOAT fDelay);

  // ---- Script events (SpawnerEvents.cpp) ----
  // "SpawneeAvailable" with the spawnee, when a script waits for it here.
  void SignalSpawneeAvailable(CEntity *penSpawnee);
  // The named script event, when a script waits for it here.
  void SendSpawnerScriptEvent(const char *strEvent);
  BOOL IsScriptEventHandled(const char *strEvent);

  // ---- Delivery (SpawnerDelivery.cpp) ----
  // The handler of SS_SPAWN_SOURCE_AND_SPAWN_EFFECT (virtual so that tests
  // may stand in for the delivery).
  virtual void BeginSpawnSourceAndSpawnEffect(void);
  // The origin of a manual spawn: spawn source attachment, formation slot,
  // launcher velocity.
  void PrepareManualSpawnOrigin(void);

  // ---- Script-callable methods ----
  void SpawnSimple(void);
  void SpawnGroup(void);
  void SpawnMaintainGroup(void);
  void RespawnByGroup(void);
  void Respawner(void);
  void SpawnTriggered(void);
  Handle<CEntity> SpawnOne(void);
  void PauseSpawning(void);
  void UnpauseSpawning(void);
  void SetSpawnSource(CEntity *penSource) override;
  INDEX GetSpawnedCount(void);
  INDEX GetKilledSpawneesCount(void);
  INDEX GetRemainToSpawnCount(void);
  CEntity *GetLastSpawned(void);

  // ---- What characters tell the spawner (SpawnerCharacterLinks.cpp) ----
  // A death spawner spawns its next spawnee where a character died.
  virtual void SpawnAtPlacement(const QuatVect &qvPlacement);
  // A death spawner spawns its next spawnee where a destructible broke,
  // thrown by its launcher; only with authority.
  virtual void SpawnAtDestroyedPlacement(const QuatVect &qvPlacement);
  // A character whose death this spawner spawns at; each once.
  virtual void RegisterDeathSource(CEntity *pen);
  // A kill counted for a character whose death this spawner spawns at: the
  // spawner's template counts as killed that many times (SpawnerKillCount.cpp).
  virtual void CountSpawnees(CLevelStats &ls, INDEX ctCount);

private:
  // The marker renderable the formation and launcher previews draw on.
  CAspect *PreviewMarker(void);
  // Deletes the spawn properties, formation and launcher copies.
  void DeleteOwnedCopies(void);
  // The editor marker goes, letting go of what other entities hung below it.
  void DeleteEditorMarker(void);
};

// The pause before the next think of the world.
#define SPAWNER_NEXT_THINK 0.00001f

// Multi-spawners are known by their class names.
BOOL spnIsMultiSpawnerProperties(CEntityProperties *pep);
BOOL spnIsMultiSpawnerEntity(CEntity *pen);
// The world information's spawn slots for the spawner; without a world
// information a slot is always free and occupying or releasing does nothing.
BOOL spnIsSpawnSlotAvailable(CSpawnerEntity *pen);
void spnOccupySpawnSlot(CSpawnerEntity *pen);
void spnFreeSpawnSlot(CSpawnerEntity *pen);
void spnNeedSpawnSlot(CSpawnerEntity *pen);
void spnDontNeedSpawnSlot(CSpawnerEntity *pen);

// "ID=%1, pos=(%2,%3,%4)" of the entity; "<Invalid entity>" for none.
CString DescribeEntity(CEntity *pen);
// A deep copy of entity properties made through the reflection, with the
// placement of the original.
CEntityProperties *obDuplicateProperties(CEntityProperties *pep);
// The floor below the placement, straight down, ignoring that entity: the
// placement's rotation at the hit point; FALSE (and qvResult unchanged)
// without a hit.
BOOL FindFloorBelow(const QuatVect &qvPlacement, CEntity *penIgnored, QuatVect &qvResult);
