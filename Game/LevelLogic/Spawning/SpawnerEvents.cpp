// What starts and stops a spawner (entity events and script methods) and
// what it reports: the counts of its spawnees and the script events on each
// spawn, kill and pick.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {
// The event kind no event class uses; it stops a spawner as EStop does.
constexpr INDEX SPN_STOPPING_EVENT_KIND = 6;

// The test for a positive group comes first, so a group of 0 gives FALSE instead of a division by
// zero. A count of 0 would pass as a multiple, which is why callers raise their counter before
// asking.
BOOL IsMultipleOf(INDEX ct, INDEX ctGroup) { return ctGroup > 0 && ct % ctGroup == 0; }
}  // namespace

// ---- Script events ----

BOOL CSpawnerEntity::IsScriptEventHandled(const char *strEvent) {
  // Without a console, or on a network client, no handler is ever reported, so the senders that
  // ask here stay silent there.
  if (conGetCurrentConsole() == nullptr || netIsClient()) return FALSE;
  const ULONG ulHandle = GetHandle().GetValue();
  return scrHasEventHandler(&ulHandle, IDENT(strEvent));
}

void CSpawnerEntity::SendSpawnerScriptEvent(const char *strEvent) {
  if (!IsScriptEventHandled(strEvent)) return;
  const ULONG ulHandle = GetHandle().GetValue();
  scrSendEntityEvent(&ulHandle, IDENT(strEvent));
}

void CSpawnerEntity::SignalSpawneeAvailable(CEntity *penSpawnee) {
  // Asked before the event is made, so nothing is allocated when no script waits for this spawner.
  if (!IsScriptEventHandled("SpawneeAvailable")) return;
  CSpawneeAvailableScriptEvent *pse = scrNewScriptEvent<CSpawneeAvailableScriptEvent>();
  if (pse == nullptr) return;
  pse->se_henSpawnedEntity = Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(penSpawnee));
  const ULONG ulHandle = GetHandle().GetValue();
  scrSignalEvent(&ulHandle, pse);
}

// ---- Spawnee bookkeeping ----

void CSpawnerEntity::OnOneSpawned(void) {
  // A death spawner leaves before the counter, so its spawns raise neither the group and total
  // events nor OnGroupProgress.
  if (en_bDeathSpawner) return;
  en_ctSpawned++;
  if (IsScriptEventHandled("OneSpawned")) {
    if (COneSpawnedScriptEvent *pse = scrNewScriptEvent<COneSpawnedScriptEvent>()) {
      pse->se_henSpawnedEntity = Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(en_henLastSpawned.Get()));
      const ULONG ulHandle = GetHandle().GetValue();
      scrSignalEvent(&ulHandle, pse);
    }
  }
  // With a group of 3 and a total of 7, "GroupSpawned" goes out at 3 and 6 and "AllSpawned" at 7;
  // the last, incomplete group gets no "GroupSpawned".
  if (IsMultipleOf(en_ctSpawned, en_ctGroup)) SendSpawnerScriptEvent("GroupSpawned");
  if (en_ctSpawned == en_ctTotal) SendSpawnerScriptEvent("AllSpawned");
  // Must follow the increment, as it tests en_ctSpawned to see whether a group has just been
  // completed.
  OnGroupProgress();
}

void CSpawnerEntity::OnSpawneeKilled(CEntity *penSpawnee) {
  // The slot goes back before OnSpawneeGone below, which without delays can reach the next spawn
  // inside this same call and ask for a slot there.
  if (!en_bDeathSpawner) spnFreeSpawnSlot(this);
  en_ctKilledSpawnees++;
  // A dead spawnee of a waiting respawner counts as one more trigger.
  if (en_estEnemySpawnerType == EST_RESPAWNER && (en_ssState == SS_WAIT_SPAWNEE_DEATH || en_ssState == SS_INACTIVE)) {
    // Each trigger is worth a whole group in WithinAllowance: with a group of 2, a rise from 1 to
    // 2 lifts the allowance from 2 spawns to 4. It has to rise before OnSpawneeGone leads back to
    // RespawnerEntryPoint.
    en_ctTriggered++;
  }
  SendSpawnerScriptEvent("OneKilled");
  if (IsMultipleOf(en_ctKilledSpawnees, en_ctGroup)) SendSpawnerScriptEvent("GroupKilled");
  if (en_ctKilledSpawnees == en_ctTotal) SendSpawnerScriptEvent("AllKilled");
  // Last, since it can change the state and spawn again at once; the counters and events of this
  // death must be settled by then.
  OnSpawneeGone(penSpawnee);
}

void CSpawnerEntity::OnSpawneePicked(CEntity *penItem, CEntity *penPicker) {
  if (!en_bDeathSpawner) spnFreeSpawnSlot(this);
  // Picks and kills share one counter, so either moves a waiting spawner on. The event names
  // follow the latest one: with a total of 2, a kill and then a pick end in "AllPicked", not
  // "AllKilled".
  en_ctKilledSpawnees++;
  if (IsScriptEventHandled("OnePicked")) {
    if (COnePickedScriptEvent *pse = scrNewScriptEvent<COnePickedScriptEvent>()) {
      pse->se_henPicker = Handle<CScriptEventPuppet>(dynamic_cast<CScriptEventPuppet *>(penPicker));
      const ULONG ulHandle = GetHandle().GetValue();
      scrSignalEvent(&ulHandle, pse);
    }
  }
  if (IsMultipleOf(en_ctKilledSpawnees, en_ctGroup)) SendSpawnerScriptEvent("GroupPicked");
  if (en_ctKilledSpawnees == en_ctTotal) SendSpawnerScriptEvent("AllPicked");
  OnSpawneeGone(penItem);
}

void CSpawnerEntity::OnSpawnFailed(void) {
  // Gives back the slot taken for the attempt. No counter is raised here, and the entry point then
  // decides anew whether and when to spawn.
  if (!en_bDeathSpawner) spnFreeSpawnSlot(this);
  CommonEntryPoint();
}

void CSpawnerEntity::OnSpawnSourceDied(void) {
  // The spawnees that will no longer come count as killed: with a total of 10 and 4 spawned, 6 are
  // left. The clamp keeps a spawned count above the total from lowering the killed count.
  const INDEX ctLeft = std::max(en_ctTotal - en_ctSpawned, (INDEX)0);
  // Asked once up front, so a large remainder costs no loop when no script listens.
  if (IsScriptEventHandled("OneKilled")) {
    for (INDEX i = 0; i < ctLeft; i++) SendSpawnerScriptEvent("OneKilled");
  }
  en_ctKilledSpawnees += ctLeft;
  // Spawnees still alive hold this event back: with 10 in total, 4 spawned and 1 killed, the count
  // reaches 7, and the three later deaths bring it to 10 through OnSpawneeKilled. The test of
  // ctLeft keeps a repeated call from sending it again.
  if (ctLeft > 0 && en_ctKilledSpawnees == en_ctTotal) SendSpawnerScriptEvent("AllKilled");
  en_ctSpawned = en_ctTotal;
  en_ctGroupsToSpawn = 0;
  SetState(SS_SPAWN_SOURCE_DIED);
}

// ---- Entity events ----

INDEX CSpawnerEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_START:
    case EEID_TRIGGER: {
      // Counted before the type is started, because the entry points run inside this call and
      // later measure their allowance by it.
      en_ctTriggered++;
      // Only the first start picks a spawning type. Later ones matter just to respawners and
      // triggered spawners; EST_DESTROYABLE is not started here but by EEID_ACTIVATE.
      if (en_stSpawningType == ST_NONE) {
        switch (en_estEnemySpawnerType) {
          case EST_SIMPLE: SpawnSimple(); break;
          case EST_RESPAWNER: Respawner(); break;
          case EST_TRIGGERED: SpawnTriggered(); break;
          case EST_TELEPORTER:
            en_stSpawningType = ST_TELEPORTER;
            CommonEntryPoint();
            break;
          case EST_RESPAWNERBYONE:
            conWarning("VQ1 Respawner by one %1 was triggered but it is obsolete!\n",
                       CString::FromObjectAddress(this, mdGetDataType()->GetNameText()));
            break;
          case EST_MAINTAINGROUP: SpawnMaintainGroup(); break;
          case EST_RESPAWNGROUP: RespawnByGroup(); break;
          default: break;
        }
        return 0;
      }
      const BOOL bLeft = en_ctSpawned < en_ctTotal;
      if (en_estEnemySpawnerType == EST_RESPAWNER) {
        if (bLeft && (en_ssState == SS_WAIT_SPAWNEE_DEATH || en_ssState == SS_INACTIVE)) {
          SetState(SS_RESPAWNER_ENTRY_POINT);
        } else {
          // A trigger that comes while spawning is under way, or after the total is reached, is
          // taken back, so that it does not build up allowance for later groups.
          en_ctTriggered--;
        }
      } else if (en_estEnemySpawnerType == EST_TRIGGERED) {
        if (bLeft && en_ssState == SS_INACTIVE) {
          SetState(SS_TRIGGERED_ENTRY_POINT);
        } else {
          en_ctTriggered--;
        }
      }
      return 0;
    }
    case EEID_ACTIVATE:
      if (en_estEnemySpawnerType != EST_DESTROYABLE) return 0;
      if (en_stSpawningType == ST_NONE) {
        SpawnSimple();
      } else if (en_ssState == SS_INACTIVE) {
        UnpauseSpawning();
      }
      return 0;
    case EEID_DEACTIVATE:
      if (en_estEnemySpawnerType == EST_DESTROYABLE) {
        // A pause can be lifted by a later activation, whereas the state set for the other types
        // is final.
        en_bSpawningPaused = TRUE;
      } else {
        SetState(SS_SPAWN_SOURCE_DIED);
      }
      return 0;
    case EEID_STOP:
    case SPN_STOPPING_EVENT_KIND:
      SetState(SS_SPAWN_SOURCE_DIED);
      return 0;
    default:
      return 0;
  }
}

// ---- Script methods ----

void CSpawnerEntity::SpawnSimple(void) {
  if (en_stSpawningType != ST_NONE) {
    conInfo("SpawnSimple(): Spawner type change is not allowed\n");
    return;
  }
  en_stSpawningType = ST_SIMPLE;
  CommonEntryPoint();
}

void CSpawnerEntity::SpawnGroup(void) {
  if (en_stSpawningType == ST_GROUP) {
    // Repeated calls queue further groups: two calls with a group of 3 ask for 6 spawns, within
    // the total. A spawner already at work finds the raised count by itself, so only an inactive
    // one is restarted.
    en_ctGroupsToSpawn++;
    ResumeIfInactive();
    return;
  }
  if (en_stSpawningType != ST_NONE) {
    conInfo("SpawnGroup() called. Spawner type change is not allowed! (%1)\n", DescribeEntity(this));
    return;
  }
  // Raised before CommonEntryPoint, which sends a group spawner with no group queued straight to
  // SS_INACTIVE.
  en_ctGroupsToSpawn++;
  en_stSpawningType = ST_GROUP;
  CommonEntryPoint();
}

namespace {
// Takes the type when none is taken yet; otherwise logs the refusal.
BOOL TakeSpawningType(CSpawnerEntity *pen, SpawningType st, const char *strRefusal) {
  if (pen->en_stSpawningType != ST_NONE) {
    conInfo(strRefusal, DescribeEntity(pen));
    return FALSE;
  }
  // The type must be stored before the caller enters CommonEntryPoint, which switches on it.
  pen->en_stSpawningType = st;
  return TRUE;
}
}  // namespace

void CSpawnerEntity::SpawnMaintainGroup(void) {
  if (TakeSpawningType(this, ST_MAINTAIN_GROUP, "SpawnMaintainGroup() called. Spawner type change is not allowed! (%1)\n")) {
    CommonEntryPoint();
  }
}

void CSpawnerEntity::RespawnByGroup(void) {
  if (TakeSpawningType(this, ST_RESPAWN_BY_GROUP, "RespawnByGroup() called. Spawner type change is not allowed! (%1)\n")) {
    CommonEntryPoint();
  }
}

void CSpawnerEntity::Respawner(void) {
  if (TakeSpawningType(this, ST_RESPAWNER, "RespawnByOne() called. Spawner type change is not allowed! (%1)\n")) {
    CommonEntryPoint();
  }
}

void CSpawnerEntity::SpawnTriggered(void) {
  if (TakeSpawningType(this, ST_TRIGGERED, "SpawnTriggered() called. Spawner type change is not allowed! (%1)\n")) {
    CommonEntryPoint();
  }
}

Handle<CEntity> CSpawnerEntity::SpawnOne(void) {
  en_stSpawningType = ST_MANUAL;
  // The handle is empty when the entry point refuses, for instance while paused or with the total
  // reached.
  return CommonEntryPoint();
}

// Takes effect at the next CommonEntryPoint. StartSpawning does not read the flag, so a spawn
// already scheduled still goes on to ask for a slot.
void CSpawnerEntity::PauseSpawning(void) { en_bSpawningPaused = TRUE; }

void CSpawnerEntity::UnpauseSpawning(void) {
  // Cleared first, or CommonEntryPoint would put the spawner back to SS_INACTIVE.
  en_bSpawningPaused = FALSE;
  CommonEntryPoint();
}
