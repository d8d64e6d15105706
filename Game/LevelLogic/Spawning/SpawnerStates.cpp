// The spawner's timing: each spawning type turns starts, triggers, deaths
// and delays into a sequence of spawns. A step runs at once or as a think
// of the spawner naming one of its script-callable methods; the final state
// refuses every change.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

namespace {
// Delays that are not numbers or not finite run at once.
FLOAT UsableDelay(FLOAT fDelay) { return std::isfinite(fDelay) ? fDelay : 0.0f; }

// Only a living character serves as a spawn source.
BOOL IsAliveSource(CEntity *pen) {
  // The cast yields null both for no entity and for one that is not a character, so neither counts
  // as alive.
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen);
  return penPuppet != nullptr && penPuppet->IsAlive();
}
}  // namespace

void CSpawnerEntity::SetState(SpawnerState ssNew) {
  // A StartSpawning think scheduled before the end still fires, but stops here.
  if (en_ssState == SS_SPAWN_SOURCE_DIED) return;
  // Leaving the wait withdraws the request for a slot; this needs the old state, so it comes
  // before the assignment.
  if (en_ssState == SS_WAIT_FREE_SPAWN_SLOT) spnDontNeedSpawnSlot(this);
  // Stored before the handler runs, because handlers call SetState again from inside it. Storing
  // it afterwards would overwrite the state the innermost call settled on.
  en_ssState = ssNew;
  switch (ssNew) {
    case SS_SPAWN_SOURCE_AND_SPAWN_EFFECT: BeginSpawnSourceAndSpawnEffect(); break;
    case SS_WAIT_FREE_SPAWN_SLOT:
      ScheduleThink(SPAWNER_NEXT_THINK, &mdMethodThunk<&CSpawnerEntity::WaitFreeSpawnSlot>);
      break;
    case SS_SPAWN_ENTITY_PROCEDURE: SpawnEntityProcedure(); break;
    case SS_SIMPLE_SPAWNER_ENTRY_POINT: SimpleSpawnerEntryPoint(); break;
    case SS_DELAY_SINGLE_AND_SPAWN: DelaySingleAndSpawn(); break;
    case SS_WAIT_SPAWNEE_DEATH_DELAY: WaitSpawneeDeathDelay(); break;
    case SS_MAINTAIN_GROUP_SPAWNER_ENTRY_POINT: MaintainGroupSpawnerEntryPoint(); break;
    case SS_WAIT_ALL_SPAWNEES_TO_DIE:
      ScheduleThink(SPAWNER_NEXT_THINK, &mdMethodThunk<&CSpawnerEntity::WaitAllSpawneesToDie>);
      break;
    case SS_RESPAWN_BY_GROUP_SPAWNER_ENTRY_POINT: RespawnByGroupSpawnerEntryPoint(); break;
    case SS_RESPAWNER_ENTRY_POINT: RespawnerEntryPoint(); break;
    case SS_TRIGGERED_ENTRY_POINT: TriggeredSpawnerEntryPoint(); break;
    case SS_TELEPORTER_ENTRY_POINT: TeleporterSpawnerEntryPoint(); break;
    default: break;  // the state only waits
  }
}

void CSpawnerEntity::ResumeIfInactive(void) {
  if (en_ssState == SS_INACTIVE) CommonEntryPoint();
}

Handle<CEntity> CSpawnerEntity::CommonEntryPoint(void) {
  if (en_ssState == SS_SPAWN_SOURCE_DIED) return Handle<CEntity>();
  // A multi-spawner without a template at this difficulty does not start.
  CEntityProperties *pepSpawn = en_hepSpawnProperties.Get();
  if (en_henTeleporterSource.Get() == nullptr && spnIsMultiSpawnerProperties(pepSpawn)) {
    SBaseProperties *psbp = dynamic_cast<SBaseProperties *>(pepSpawn);
    // The picked template is only tested for existence here; the state stays as it was.
    if (psbp == nullptr || psbp->PickSpawnTemplate(0, en_ctTotal).Get() == nullptr) return Handle<CEntity>();
  }
  // Origin and velocity start afresh on each entry, so nothing of the previous spawn's launch
  // carries over.
  GetPlacement(en_qvSpawnOrigin);
  en_vSpawnVelocity = Vector3f(0, 0, 0);
  if (en_ctGroup < 1) {
    conError("Group count peroperty is invalid (<=0). Can't spawn.\n");
    SetState(SS_INACTIVE);
    return Handle<CEntity>();
  }
  // A total of 0 spawns nothing. SS_INACTIVE is not final: a later UnpauseSpawning, for example,
  // comes through here again.
  if (en_bSpawningPaused || en_hepSpawnProperties.Get() == nullptr || en_ctSpawned >= en_ctTotal) {
    SetState(SS_INACTIVE);
    return Handle<CEntity>();
  }
  CEntity *penSource = en_henSpawnSource.Get();
  // Having no spawn source is allowed; only one that is there but not a living character holds the
  // spawner back.
  if (penSource != nullptr && !IsAliveSource(penSource)) {
    SetState(SS_INACTIVE);
    return Handle<CEntity>();
  }
  switch (en_stSpawningType) {
    case ST_SIMPLE: SetState(SS_SIMPLE_SPAWNER_ENTRY_POINT); break;
    // With no group queued the spawner rests until the next SpawnGroup call, which resumes it.
    case ST_GROUP: SetState(en_ctGroupsToSpawn >= 1 ? SS_SIMPLE_SPAWNER_ENTRY_POINT : SS_INACTIVE); break;
    case ST_MAINTAIN_GROUP: SetState(SS_MAINTAIN_GROUP_SPAWNER_ENTRY_POINT); break;
    case ST_RESPAWN_BY_GROUP: SetState(SS_RESPAWN_BY_GROUP_SPAWNER_ENTRY_POINT); break;
    case ST_RESPAWNER: SetState(SS_RESPAWNER_ENTRY_POINT); break;
    case ST_TRIGGERED: SetState(SS_TRIGGERED_ENTRY_POINT); break;
    case ST_TELEPORTER: SetState(SS_TELEPORTER_ENTRY_POINT); break;
    case ST_MANUAL:
      // At once, whether a slot is free or not.
      PrepareManualSpawnOrigin();
      // Kills and picks give a slot back outside death spawners, so one is taken here even when
      // none is free.
      spnOccupySpawnSlot(this);
      SpawnAtOrigin();
      SetState(SS_INACTIVE);
      return en_henLastSpawned;
    default: SetState(SS_INACTIVE); break;
  }
  return Handle<CEntity>();
}

FLOAT CSpawnerEntity::GetNextSpawnDelay(void) const {
  // With a group of 3 the delays run initial, single, single, group, single, single, group: the
  // group delay comes before spawns 4, 7 and so on.
  if (en_ctSpawned == 0) return en_fDelayInitial;
  return en_ctGroup > 0 && en_ctSpawned % en_ctGroup == 0 ? en_fDelayGroup : en_fDelaySingle;
}

namespace {
// Spawns without delay follow each other inside one call; past this many
// nested in one call the next waits for the world's next think, so that a
// large total from a level cannot run the stack out.
constexpr INDEX SPAWNER_MAX_IMMEDIATE_SPAWNS = 64;
// Shared by all spawners, so spawns that one spawner sets off in another count towards the same
// limit.
INDEX _ctImmediateSpawnDepth = 0;  // main thread only
}  // namespace

void CSpawnerEntity::ScheduleNextSpawn(FLOAT fDelay) {
  // Must come before the comparisons: a NaN would fail both of them and so slip past the nesting
  // limit, and an infinite delay would be handed to the think.
  fDelay = UsableDelay(fDelay);
  if (fDelay <= 0.0f && _ctImmediateSpawnDepth >= SPAWNER_MAX_IMMEDIATE_SPAWNS) fDelay = SPAWNER_NEXT_THINK;
  if (fDelay > 0.0f) {
    ScheduleThink(fDelay, &mdMethodThunk<&CSpawnerEntity::StartSpawning>);
    return;
  }
  // The depth grows only while calls are nested and returns to its old value as they unwind. The
  // 65th immediate spawn in one chain finds a depth of 64 and becomes a think, which starts from a
  // fresh stack.
  _ctImmediateSpawnDepth++;
  StartSpawning();
  _ctImmediateSpawnDepth--;
}

void CSpawnerEntity::StartSpawning(void) { SetState(SS_SPAWN_ENTITY_PROCEDURE); }

void CSpawnerEntity::SimpleSpawnerEntryPoint(void) { ScheduleNextSpawn(GetNextSpawnDelay()); }

void CSpawnerEntity::DelaySingleAndSpawn(void) { ScheduleNextSpawn(en_fDelaySingle); }

void CSpawnerEntity::MaintainGroupSpawnerEntryPoint(void) {
  if (en_ctSpawned == 0) {
    ScheduleNextSpawn(en_fDelayInitial);
  } else if (en_ctSpawned < en_ctGroup) {
    // The first group is filled up whatever has died meanwhile; only after that does the number
    // alive decide.
    ScheduleNextSpawn(en_fDelaySingle);
  } else if (en_ctSpawned - en_ctKilledSpawnees < en_ctGroup) {
    // Spawned less killed is the number alive. With a group of 4, 6 spawned and 3 killed leave 3,
    // so one more comes; with 2 killed, 4 are alive and the spawner waits for a death.
    SetState(SS_DELAY_SINGLE_AND_SPAWN);
  } else {
    SetState(SS_WAIT_SPAWNEE_DEATH);
  }
}

void CSpawnerEntity::RespawnByGroupSpawnerEntryPoint(void) {
  if (en_ctSpawned == 0) {
    // The flag stays set until OnGroupProgress sees the group complete; the next entry then waits
    // for the deaths.
    en_bRBGSpawnerIsSpawningGroup = TRUE;
    ScheduleNextSpawn(en_fDelayInitial);
  } else if (en_bRBGSpawnerIsSpawningGroup) {
    // At the start of a later group the spawned count is a multiple of the group, so the group
    // delay applies; inside a group it is the single delay.
    ScheduleNextSpawn(GetNextSpawnDelay());
  } else {
    SetState(SS_WAIT_ALL_SPAWNEES_TO_DIE);
  }
}

void CSpawnerEntity::WaitAllSpawneesToDie(void) {
  // When the whole group died before the wait began, no further death would come to end it, so
  // this think moves the spawner on itself.
  if (en_ctKilledSpawnees < en_ctSpawned) return;  // the deaths move it on
  en_bRBGSpawnerIsSpawningGroup = TRUE;
  CommonEntryPoint();
}

namespace {
// The spawns the accepted triggers allow, saturating.
BOOL WithinAllowance(const CSpawnerEntity *pen) {
  // Both factors are widened before the multiplication, so a large group times many triggers does
  // not overflow INDEX. With a group of 3 and 2 triggers 6 spawns are allowed, but a total of 5
  // still ends it at 5.
  const SQUAD sqAllowed = (SQUAD)pen->en_ctGroup * (SQUAD)pen->en_ctTriggered;
  return pen->en_ctSpawned < pen->en_ctTotal && (SQUAD)pen->en_ctSpawned < sqAllowed;
}
}  // namespace

void CSpawnerEntity::RespawnerEntryPoint(void) {
  // The first spawn asks for no allowance, so a script calling Respawner() gets one even with
  // en_ctTriggered at 0.
  if (en_ctSpawned == 0) {
    ScheduleNextSpawn(en_fDelayInitial);
  } else if (WithinAllowance(this)) {
    ScheduleNextSpawn(GetNextSpawnDelay());
  } else {
    SetState(SS_WAIT_SPAWNEE_DEATH);
  }
}

void CSpawnerEntity::TriggeredSpawnerEntryPoint(void) {
  if (en_ctSpawned == 0) {
    ScheduleNextSpawn(en_fDelayInitial);
  } else if (WithinAllowance(this)) {
    ScheduleNextSpawn(GetNextSpawnDelay());
  } else {
    // Unlike a respawner, which waits for a death, a triggered spawner rests until HandleEvent
    // accepts another trigger.
    SetState(SS_INACTIVE);
  }
}

void CSpawnerEntity::TeleporterSpawnerEntryPoint(void) {
  if (en_ctSpawned == 0) {
    ScheduleNextSpawn(en_fDelayInitial);
  } else {
    SetState(SS_SPAWN_SOURCE_DIED);  // a teleporter acts once
  }
}

void CSpawnerEntity::WaitSpawneeDeathDelay(void) {
  const FLOAT fDelay = UsableDelay(en_fSpawneeDeathDelay);
  if (fDelay > 0.0f) {
    // This delay adds to the type's own: for a maintained group, a death delay of 2 and a single
    // delay of 1 bring the replacement 3 after the death, if a slot is free.
    ScheduleThink(fDelay, &mdMethodThunk<&CSpawnerEntity::CommonEntryPoint>);
  } else {
    CommonEntryPoint();
  }
}

void CSpawnerEntity::SpawnEntityProcedure(void) {
  if (spnIsSpawnSlotAvailable(this)) {
    // Taken before the spawn effect starts, so that no other spawner of the side gets the slot
    // while the effect runs; OnSpawnFailed returns it.
    spnOccupySpawnSlot(this);
    SetState(SS_SPAWN_SOURCE_AND_SPAWN_EFFECT);
  } else {
    SetState(SS_WAIT_FREE_SPAWN_SLOT);
  }
}

void CSpawnerEntity::WaitFreeSpawnSlot(void) { spnNeedSpawnSlot(this); }

// Goes through the common entry instead of spawning directly, so pause, total and spawn source are
// checked again and the type's delay applies once more.
void CSpawnerEntity::ContinueSpawning(void) { CommonEntryPoint(); }

void CSpawnerEntity::OnGroupProgress(void) {
  const BOOL bGroupDone = en_ctGroup > 0 && en_ctSpawned % en_ctGroup == 0;
  if (!bGroupDone) return;
  if (en_stSpawningType == ST_GROUP) {
    // Two queued groups of 3 drop to 1 at the third spawn and to 0 at the sixth, after which
    // CommonEntryPoint lets the spawner rest.
    en_ctGroupsToSpawn--;
  } else if (en_stSpawningType == ST_RESPAWN_BY_GROUP && en_bRBGSpawnerIsSpawningGroup) {
    en_bRBGSpawnerIsSpawningGroup = FALSE;
  }
}

void CSpawnerEntity::OnSpawneeGone(CEntity *) {
  // Maintained groups and respawners enter this wait from their entry points, respawning groups
  // the one below.
  if (en_ssState == SS_WAIT_SPAWNEE_DEATH) SetState(SS_WAIT_SPAWNEE_DEATH_DELAY);
  if (en_ssState == SS_WAIT_ALL_SPAWNEES_TO_DIE && en_ctKilledSpawnees >= en_ctSpawned) {
    // Set before the state change: without a death delay CommonEntryPoint runs inside that call,
    // and with the flag still clear it would go back to waiting.
    en_bRBGSpawnerIsSpawningGroup = TRUE;
    SetState(SS_WAIT_SPAWNEE_DEATH_DELAY);
  }
}
