#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include <new>

#define SLOT_STEP        340
#define FREESLOT_STEP    256
#define CALLBACK_STEP    16
#define MAP_INITIALROOM  25000
#define MAP_STEP         10000

// The table lives in static storage and is never destroyed: blocks freed by
// late static destructors still release their handles through it.
alignas(CHandleTable) static UBYTE _aubTable[sizeof(CHandleTable)];
static CHandleTable *_pht = nullptr;

static CHandleTable &Table(void) {
  if (_pht == nullptr) hndSetupHandleTable();
  return *_pht;
}

void hndSetupHandleTable(void) {
  CSyncLock sl(memGetHeapLock());
  if (_pht != nullptr) return;
  CHandleTable *pht = new (_aubTable) CHandleTable;
  pht->ht_ahsSlots.SetAllocationStep(SLOT_STEP);
  pht->ht_aiFreeSlots.SetAllocationStep(FREESLOT_STEP);
  pht->ht_apfDeathCallbacks.SetAllocationStep(CALLBACK_STEP);
  pht->ht_aiBuckets = (INDEX *)memAllocateRaw(sizeof(INDEX) * HND_MAPBUCKETS);
  for (INDEX i = 0; i < HND_MAPBUCKETS; i++) pht->ht_aiBuckets[i] = -1;
  pht->ht_ahmeEntries.SetAllocationStep(MAP_STEP);
  pht->ht_ahmeEntries.Reallocate(MAP_INITIALROOM);
  _pht = pht;
}

CHandleTable &hndGetHandleTable(void) {
  CSyncLock sl(memGetHeapLock());
  return Table();
}

// ---- the object map

static INDEX Bucket(const void *pvObject) {
  UQUAD uq = (UQUAD)(uintptr_t)pvObject;
  uq = (uq >> 3) | (uq << 61);
  return (INDEX)(uq % HND_MAPBUCKETS);
}

// The slot of an object, or -1. A hit moves its entry to the front of its
// bucket, so objects asked for often are found first.
static INDEX MapFind(CHandleTable &ht, const void *pvObject) {
  INDEX &iHead = ht.ht_aiBuckets[Bucket(pvObject)];
  INDEX iPrev = -1;
  for (INDEX ie = iHead; ie != -1; iPrev = ie, ie = ht.ht_ahmeEntries[ie].hme_iNext) {
    SHandleMapEntry &hme = ht.ht_ahmeEntries[ie];
    if (ht.ht_ahsSlots[hme.hme_iSlot].hs_pvObject != pvObject) continue;
    if (iPrev != -1) {
      ht.ht_ahmeEntries[iPrev].hme_iNext = hme.hme_iNext;
      hme.hme_iNext = iHead;
      iHead = ie;
    }
    return hme.hme_iSlot;
  }
  return -1;
}

// Adds the object already stored in the slot.
static void MapAdd(CHandleTable &ht, INDEX iSlot) {
  INDEX ie = ht.ht_iFreeEntry;
  if (ie != -1) {
    ht.ht_iFreeEntry = ht.ht_ahmeEntries[ie].hme_iNext;
  } else {
    ie = ht.ht_ahmeEntries.Count();
    ht.ht_ahmeEntries.Push();
  }
  INDEX &iHead = ht.ht_aiBuckets[Bucket(ht.ht_ahsSlots[iSlot].hs_pvObject)];
  ht.ht_ahmeEntries[ie].hme_iSlot = iSlot;
  ht.ht_ahmeEntries[ie].hme_iNext = iHead;
  iHead = ie;
}

static void MapRemove(CHandleTable &ht, const void *pvObject) {
  INDEX *piLink = &ht.ht_aiBuckets[Bucket(pvObject)];
  while (*piLink != -1) {
    const INDEX ie = *piLink;
    SHandleMapEntry &hme = ht.ht_ahmeEntries[ie];
    if (ht.ht_ahsSlots[hme.hme_iSlot].hs_pvObject == pvObject) {
      *piLink = hme.hme_iNext;
      hme.hme_iNext = ht.ht_iFreeEntry;
      ht.ht_iFreeEntry = ie;
      return;
    }
    piLink = &hme.hme_iNext;
  }
}

// ---- slots

static ULONG MakeHandle(const CHandleTable &ht, INDEX iSlot) {
  return ((ULONG)ht.ht_ahsSlots[iSlot].hs_swSerial << HND_SERIALSHIFT) | (ULONG)iSlot;
}

// The slot a handle names while its serial still matches, else null.
static SHandleSlot *LiveSlot(CHandleTable &ht, ULONG ulHandle) {
  if (ulHandle == 0) return nullptr;
  const INDEX iSlot = (INDEX)(ulHandle & HND_INDEXMASK);
  const SWORD swSerial = (SWORD)(ulHandle >> HND_SERIALSHIFT);
  if (iSlot >= ht.ht_ahsSlots.Count()) return nullptr;
  SHandleSlot &hs = ht.ht_ahsSlots[iSlot];
  return hs.hs_swSerial == swSerial ? &hs : nullptr;
}

INDEX hndNewSlot(void) {
  CSyncLock sl(memGetHeapLock());
  CHandleTable &ht = Table();
  if (ht.ht_ahsSlots.Count() == 0) ht.ht_ahsSlots.Push();  // slot 0: never handed out
  if (ht.ht_aiFreeSlots.Count() > 0) return ht.ht_aiFreeSlots.Pop();
  // Past this the index would run into the serial bits and alias other slots.
  if (ht.ht_ahsSlots.Count() >= HND_MAXSLOTS) return -1;
  ht.ht_bGrowing = TRUE;
  ht.ht_ahsSlots.Push();
  ht.ht_bGrowing = FALSE;
  return ht.ht_ahsSlots.Count() - 1;
}

// Stores the object in a free or reserved slot and marks its block.
static void Bind(CHandleTable &ht, INDEX iSlot, void *pvObject) {
  memSetHandleMark(pvObject);
  ht.ht_ahsSlots[iSlot].hs_pvObject = pvObject;
  MapAdd(ht, iSlot);
}

ULONG hndHandleFromObject(void *pvObject) {
  if (pvObject == nullptr) return 0;
  INDEX iSlot;
  ULONG ulHandle = 0;
  {
    CSyncLock sl(memGetHeapLock());
    CHandleTable &ht = Table();
    iSlot = MapFind(ht, pvObject);
    if (iSlot == -1) {
      iSlot = hndNewSlot();
      if (iSlot != -1) Bind(ht, iSlot, pvObject);
    }
    if (iSlot != -1) ulHandle = MakeHandle(ht, iSlot);
  }
  // Reported outside the heap lock: the report writes a file.
  if (CODEGUARD_CHECK(iSlot == -1)) return 0;
  return ulHandle;
}

void *hndObjectFromHandle(ULONG ulHandle) {
  if (ulHandle == 0) return nullptr;
  CSyncLock sl(memGetHeapLock());
  SHandleSlot *phs = LiveSlot(Table(), ulHandle);
  return phs != nullptr ? phs->hs_pvObject : nullptr;
}

ULONG hndFindHandle(void *pvObject) {
  if (pvObject == nullptr) return 0;
  CSyncLock sl(memGetHeapLock());
  CHandleTable &ht = Table();
  const INDEX iSlot = MapFind(ht, pvObject);
  return iSlot == -1 ? 0 : MakeHandle(ht, iSlot);
}

void hndReleaseHandle(void *pvObject) {
  if (pvObject == nullptr) return;
  CSyncLock sl(memGetHeapLock());
  CHandleTable &ht = Table();
  if (ht.ht_bGrowing) return;
  const INDEX iSlot = MapFind(ht, pvObject);
  if (iSlot == -1) return;

  if (ht.ht_ahsSlots[iSlot].hs_uwFlags & HSF_DEATHCALLBACKS) {
    const ULONG ulHandle = MakeHandle(ht, iSlot);
    // By index: a callback may register or unregister callbacks.
    for (INDEX i = 0; i < ht.ht_apfDeathCallbacks.Count(); i++) {
      ht.ht_apfDeathCallbacks[i](ulHandle);
    }
  }

  MapRemove(ht, pvObject);
  // The slot array may have moved while the callbacks ran.
  SHandleSlot &hs = ht.ht_ahsSlots[iSlot];
  hs.hs_pvObject = nullptr;
  if (hs.hs_swSerial < HND_MAXSERIAL) hs.hs_swSerial++;
  hs.hs_uwFlags = 0;
  if (hs.hs_swSerial < HND_MAXSERIAL) ht.ht_aiFreeSlots.Push(iSlot);
}

// ---- death callbacks and reserved slots

void hndRegisterDeathCallback(FHandleDeath pfCallback) {
  if (pfCallback == nullptr) return;
  CSyncLock sl(memGetHeapLock());
  Table().ht_apfDeathCallbacks.Push(pfCallback);
}

void hndUnregisterDeathCallback(FHandleDeath pfCallback) {
  CSyncLock sl(memGetHeapLock());
  CStaticStackArray<FHandleDeath> &apf = Table().ht_apfDeathCallbacks;
  for (INDEX i = 0; i < apf.Count(); i++) {
    if (apf[i] == pfCallback) {
      apf.RemoveAtKeepOrder(i);
      return;
    }
  }
}

void hndSetDeathCallbacks(ULONG ulHandle, BOOL bOn) {
  CSyncLock sl(memGetHeapLock());
  SHandleSlot *phs = LiveSlot(Table(), ulHandle);
  if (phs == nullptr) return;
  if (bOn) {
    phs->hs_uwFlags |= HSF_DEATHCALLBACKS;
  } else {
    phs->hs_uwFlags &= ~HSF_DEATHCALLBACKS;
  }
}

ULONG hndReserveHandle(void) {
  INDEX iSlot;
  ULONG ulHandle = 0;
  {
    CSyncLock sl(memGetHeapLock());
    CHandleTable &ht = Table();
    iSlot = hndNewSlot();
    if (iSlot != -1) {
      ht.ht_ahsSlots[iSlot].hs_uwFlags |= HSF_RESERVED;
      ulHandle = MakeHandle(ht, iSlot);
    }
  }
  if (CODEGUARD_CHECK(iSlot == -1)) return 0;
  return ulHandle;
}

BOOL hndBindReservedHandle(ULONG ulHandle, void *pvObject) {
  BOOL bBound = FALSE;
  {
    CSyncLock sl(memGetHeapLock());
    CHandleTable &ht = Table();
    SHandleSlot *phs = LiveSlot(ht, ulHandle);
    // An object has at most one slot, and a slot at most one object.
    if (pvObject != nullptr && phs != nullptr && (phs->hs_uwFlags & HSF_RESERVED) &&
        MapFind(ht, pvObject) == -1) {
      phs->hs_uwFlags &= ~HSF_RESERVED;
      Bind(ht, (INDEX)(ulHandle & HND_INDEXMASK), pvObject);
      bBound = TRUE;
    }
  }
  if (CODEGUARD_CHECK(!bBound)) return FALSE;
  return TRUE;
}
