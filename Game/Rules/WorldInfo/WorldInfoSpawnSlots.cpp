// Spawn slots: the spawners of each side that hold slots and those waiting
// for one, the wake-up when a slot comes free, and the debug view of what
// the spawners still have to spawn.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/GameConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Passes/WorldPasses.h"

// The first index of the handle in the array; -1.
static INDEX IndexOfHandle(const CEntityArray &ea, const Handle<CEntity> &hen) {
  for (INDEX i = 0; i < ea.Count(); i++) {
    if (ea[i] == hen) return i;
  }
  return -1;
}

// The handle is ignored and the answer is TRUE for every spawner, so this call sets no limit on
// how many slots are occupied.
BOOL CWorldInfoEntity::IsSpawnSlotAvailable(const Handle<CSpawnerEntity> &) { return TRUE; }

// Picks the side's array by the spawner's count limit type. A null result means that the spawner
// is gone or that its type counts for no side; the callers then do nothing.
CEntityArray *CWorldInfoEntity::GetOccupiedArray(const Handle<CSpawnerEntity> &hspSpawner) {
  CSpawnerEntity *pen = hspSpawner.Get();
  if (pen == nullptr) {
    conError("WorldInfo()::GetOccupiedArray() called with NULL spawner.\n");
    return nullptr;
  }
  switch (pen->en_scltSpawneeCountLimitType) {
    case SCLT_GOOD: return &en_eaSpawnSlotsGood;
    case SCLT_EVIL: return &en_eaSpawnSlotsEvil;
    case SCLT_MISC: return &en_eaSpawnSlotsMisc;
    default: return nullptr;
  }
}

// Must cover the same limit types as GetOccupiedArray(), since FreeSpawnSlot() gives up unless it
// gets both arrays.
CEntityArray *CWorldInfoEntity::GetWaitingArray(const Handle<CSpawnerEntity> &hspSpawner) {
  CSpawnerEntity *pen = hspSpawner.Get();
  if (pen == nullptr) return nullptr;
  switch (pen->en_scltSpawneeCountLimitType) {
    case SCLT_GOOD: return &en_eaWaitingForSpawnSlotGood;
    case SCLT_EVIL: return &en_eaWaitingForSpawnSlotEvil;
    case SCLT_MISC: return &en_eaWaitingForSpawnSlotMisc;
    default: return nullptr;
  }
}

void CWorldInfoEntity::OccupySpawnSlot(const Handle<CSpawnerEntity> &hspSpawner) {
  CEntityArray *pea = GetOccupiedArray(hspSpawner);
  // Duplicates are allowed: a spawner has one entry for each slot it holds, so two calls here need
  // two FreeSpawnSlot() calls to undo.
  if (pea != nullptr) pea->Push(hspSpawner);
}

void CWorldInfoEntity::INeedSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner) {
  CEntityArray *pea = GetWaitingArray(hspSpawner);
  if (pea == nullptr) return;
  // A spawner waits at most once: a second entry would survive the single removal in
  // IDontNeedSpawnSlot() and could get the spawner woken after it stopped waiting.
  if (IndexOfHandle(*pea, hspSpawner) >= 0) {
    conInfo("INeedSpawnSlot() called for an entity that is already registered for waiting on a free spawn slot.\n");
    return;
  }
  pea->Push(hspSpawner);
}

// Takes the spawner out wherever it stands in the queue. With A, B and C waiting and A leaving, B
// becomes the next that FreeSpawnSlot() wakes.
void CWorldInfoEntity::IDontNeedSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner) {
  CEntityArray *pea = GetWaitingArray(hspSpawner);
  if (pea == nullptr) return;
  const INDEX i = IndexOfHandle(*pea, hspSpawner);
  if (i < 0) {
    conInfo("IDontNeedSpawnSlot() is called for a spawner that is not registered for waiting on a free spawn "
            "slot.\n");
    return;
  }
  // The waiting spawners are a queue.
  pea->RemoveAtKeepOrder(i);
}

void CWorldInfoEntity::FreeSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner) {
  CEntityArray *peaOccupied = GetOccupiedArray(hspSpawner);
  // Both arrays belong to the same side, so a freed slot wakes only a spawner with the freeing
  // spawner's limit type.
  CEntityArray *peaWaiting = GetWaitingArray(hspSpawner);
  if (peaOccupied == nullptr || peaWaiting == nullptr) return;
  const INDEX i = IndexOfHandle(*peaOccupied, hspSpawner);
  if (i >= 0) peaOccupied->RemoveAt(i);
  if (peaWaiting->Count() == 0) return;
  // Index 0 has waited longest. This method leaves its entry in place; IDontNeedSpawnSlot() is
  // what takes a living spawner out of the queue.
  CSpawnerEntity *penWaiting = dynamic_cast<CSpawnerEntity *>((*peaWaiting)[0].Get());
  if (penWaiting == nullptr) {
    conInfo("Spawner that was registered for spawn slot waiting is now NULL.\n");
    return;
  }
  penWaiting->ContinueSpawning();
}

// Drops the handles of deleted entities from the occupied and waiting arrays of all three sides. A
// dead handle left at the head of a queue would make FreeSpawnSlot() return without waking anyone.
void CWorldInfoEntity::CheckSpawnSlots(void) {
  struct SArray {
    CEntityArray *pea;
    const char *strMessage;
  } const aa[] = {
    {&en_eaSpawnSlotsEvil, "Deleted (NULL) entities detected that were occupying spawn slot in \"evil\" container.\n"},
    {&en_eaSpawnSlotsGood, "Deleted (NULL) entities detected that were occupying spawn slot in \"good\" container.\n"},
    {&en_eaSpawnSlotsMisc, "Deleted (NULL) entities detected that were occupying spawn slot in \"misc\" container.\n"},
    {&en_eaWaitingForSpawnSlotEvil,
     "Deleted (NULL) entities detected that were waiting for the free spawn slot in \"evil\" container.\n"},
    {&en_eaWaitingForSpawnSlotGood,
     "Deleted (NULL) entities detected that were waiting for the free spawn slot in \"good\" container.\n"},
    {&en_eaWaitingForSpawnSlotMisc,
     "Deleted (NULL) entities detected that were waiting for the free spawn slot in \"misc\" container.\n"},
  };
  for (const SArray &a : aa) {
    // Comparing the counts gives one log line per array, whether one handle or ten went.
    const INDEX ctBefore = a.pea->Count();
    RemoveDeadHandles(*a.pea);
    if (a.pea->Count() != ctBefore) conInfo(a.strMessage);
  }
}

void CWorldInfoEntity::ShowSpawnerDebugTexts(void) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idSpawnersToSpawn)) return;
  CGetAllEntitiesOfClass itSpawners;
  itSpawners.gae_idClassName = IDENT("CSpawnerEntity");
  wldIterateEntities(itSpawners);
  for (INDEX i = 0; i < itSpawners.gae_cenResult.Count(); i++) {
    CSpawnerEntity *pen = dynamic_cast<CSpawnerEntity *>(itSpawners.gae_cenResult[i]);
    if (pen == nullptr) continue;
    // The owner handle, the category and the name are what the lookup goes by. A new object below
    // gets the same three, so that the next call finds it instead of adding another.
    const CMetaHandle mhSpawner(pen, pen->mdGetDataType());
    CDebugViewPoint *pdvp =
      dynamic_cast<CDebugViewPoint *>(dbgFindDebugObject(mhSpawner, dbg_idSpawnersToSpawn, "Spawner"));
    const INDEX ctLeft = pen->en_ctTotal - pen->en_ctSpawned;
    if (ctLeft < 1) {
      // The object stays registered with an empty text and is filled again if the spawner gets
      // more to spawn.
      if (pdvp != nullptr) pdvp->do_strText.Clear();
      continue;
    }
    if (pdvp == nullptr) {
      pdvp = new CDebugViewPoint;
      pdvp->do_mhOwner = mhSpawner;
      pdvp->do_idCategory = dbg_idSpawnersToSpawn;
      pdvp->do_strName = "Spawner";
      pdvp->do_bDrawLabel = TRUE;
      dbgAddDebugObject(pdvp);
    }
    CEntity *penOwner = pen->en_henOwner.Get();
    // The ID shown is that of the spawner's owner, not of the spawner itself; -1 means no owner.
    const INDEX iOwnerID = penOwner != nullptr ? (INDEX)penOwner->en_ulEntityID : -1;
    QuatVect qv;
    pen->GetPlacement(qv);
    pdvp->dvp_vPoint = qv.v;
    pdvp->dvp_col = 0xFFFF7F7FUL;
    pdvp->do_colLabel = 0xFFFF7F7FUL;
    pdvp->do_strText = CString::PrintF("Spawner (ID=%1) has to spawn %2 more", iOwnerID, ctLeft);
  }
}
