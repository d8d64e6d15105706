#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include <new>

#define FREESLOT_STEP    256
#define CALLBACK_STEP    16
#define MAP_INITIALSIZE  4096  // places; grows as objects get handles

// The table lives in static storage and is never destroyed: blocks freed by
// late static destructors still release their handles through it.
alignas(CHandleTable) static UBYTE _aubTable[sizeof(CHandleTable)];
CHandleTable *hnd_phtTable = nullptr;

static CHandleTable &Table(void) {
  CHandleTable *pht = __atomic_load_n(&hnd_phtTable, __ATOMIC_ACQUIRE);
  if (pht == nullptr) {
    hndSetupHandleTable();
    pht = hnd_phtTable;
  }
  return *pht;
}

static SHandleMapEntry *NewMap(INDEX ctSize) {
  SHandleMapEntry *ahme = (SHandleMapEntry *)memAllocateRaw(sizeof(SHandleMapEntry) * (size_t)ctSize);
  for (INDEX i = 0; i < ctSize; i++) ahme[i] = {nullptr, -1};
  return ahme;
}

void hndSetupHandleTable(void) {
  CSyncLock sl(memGetHeapLock());
  if (hnd_phtTable != nullptr) return;
  CHandleTable *pht = new (_aubTable) CHandleTable;
  pht->ht_aiFreeSlots.SetAllocationStep(FREESLOT_STEP);
  pht->ht_apfDeathCallbacks.SetAllocationStep(CALLBACK_STEP);
  pht->ht_ahmeMap = NewMap(MAP_INITIALSIZE);
  pht->ht_ctMapSize = MAP_INITIALSIZE;
  __atomic_store_n(&hnd_phtTable, pht, __ATOMIC_RELEASE);
}

CHandleTable &hndGetHandleTable(void) {
  CSyncLock sl(memGetHeapLock());
  return Table();
}

// ---- the slots

void CHandleSlots::Push(void) {
  const INDEX iSlot = hsl_ctSlots;
  SHandleSlot *&phsPage = hsl_apPages[iSlot / HND_SLOTPAGE];
  if (phsPage == nullptr) {
    // A reader may look at the page once the count says so: published with it.
    SHandleSlot *phs = (SHandleSlot *)memAllocateRaw(sizeof(SHandleSlot) * HND_SLOTPAGE);
    for (INDEX i = 0; i < HND_SLOTPAGE; i++) new (&phs[i]) SHandleSlot{0, 0, nullptr};
    phsPage = phs;
  }
  __atomic_store_n(&hsl_ctSlots, iSlot + 1, __ATOMIC_RELEASE);
}

// ---- the object map

static INDEX HomeOf(const CHandleTable &ht, const void *pvObject) {
  const UQUAD uq = ((UQUAD)(uintptr_t)pvObject >> 4) * 0x9E3779B97F4A7C15ULL;
  return (INDEX)(uq >> 32) & (ht.ht_ctMapSize - 1);
}

// The place holding the object, or the free place where it would go.
static INDEX MapPlace(const CHandleTable &ht, const void *pvObject) {
  const INDEX iMask = ht.ht_ctMapSize - 1;
  INDEX i = HomeOf(ht, pvObject);
  while (ht.ht_ahmeMap[i].hme_pvObject != nullptr && ht.ht_ahmeMap[i].hme_pvObject != pvObject) i = (i + 1) & iMask;
  return i;
}

// The slot of an object, or -1.
static INDEX MapFind(const CHandleTable &ht, const void *pvObject) {
  return ht.ht_ahmeMap[MapPlace(ht, pvObject)].hme_iSlot;
}

static void MapGrow(CHandleTable &ht) {
  SHandleMapEntry *ahmeOld = ht.ht_ahmeMap;
  const INDEX ctOld = ht.ht_ctMapSize;
  ht.ht_ctMapSize = ctOld * 2;
  ht.ht_ahmeMap = NewMap(ht.ht_ctMapSize);
  for (INDEX i = 0; i < ctOld; i++) {
    if (ahmeOld[i].hme_pvObject != nullptr) ht.ht_ahmeMap[MapPlace(ht, ahmeOld[i].hme_pvObject)] = ahmeOld[i];
  }
  memFree(ahmeOld);
}

static void MapAdd(CHandleTable &ht, void *pvObject, INDEX iSlot) {
  // kept at most half full, so that runs stay short
  if ((ht.ht_ctMapped + 1) * 2 > ht.ht_ctMapSize) MapGrow(ht);
  ht.ht_ahmeMap[MapPlace(ht, pvObject)] = {pvObject, iSlot};
  ht.ht_ctMapped++;
}

static void MapRemove(CHandleTable &ht, const void *pvObject) {
  const INDEX iMask = ht.ht_ctMapSize - 1;
  INDEX iFree = MapPlace(ht, pvObject);
  if (ht.ht_ahmeMap[iFree].hme_pvObject == nullptr) return;
  ht.ht_ahmeMap[iFree] = {nullptr, -1};
  ht.ht_ctMapped--;
  // Moves back the entries of the run after the freed place that it would
  // otherwise cut off from their home places.
  for (INDEX i = (iFree + 1) & iMask; ht.ht_ahmeMap[i].hme_pvObject != nullptr; i = (i + 1) & iMask) {
    const INDEX iHome = HomeOf(ht, ht.ht_ahmeMap[i].hme_pvObject);
    const BOOL bBetween = iFree <= i ? (iFree < iHome && iHome <= i) : (iFree < iHome || iHome <= i);
    if (bBetween) continue;
    ht.ht_ahmeMap[iFree] = ht.ht_ahmeMap[i];
    ht.ht_ahmeMap[i] = {nullptr, -1};
    iFree = i;
  }
}

// ---- slots

static ULONG MakeHandle(const CHandleTable &ht, INDEX iSlot) {
  return ((ULONG)(UWORD)ht.ht_ahsSlots[iSlot].hs_swSerial << HND_SERIALSHIFT) | (ULONG)iSlot;
}

// The slot a handle names while its serial still matches, else null (under
// the heap lock).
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
  ht.ht_ahsSlots.Push();
  return ht.ht_ahsSlots.Count() - 1;
}

// Stores the object in a free or reserved slot and marks its block. The
// object is stored last: a reader that finds it finds the slot's serial too.
static void Bind(CHandleTable &ht, INDEX iSlot, void *pvObject) {
  memSetHandleMark(pvObject);
  MapAdd(ht, pvObject, iSlot);
  __atomic_store_n(&ht.ht_ahsSlots[iSlot].hs_pvObject, pvObject, __ATOMIC_RELEASE);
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
  // The object goes first, then the serial moves on (see hndObjectFromHandle).
  SHandleSlot &hs = ht.ht_ahsSlots[iSlot];
  __atomic_store_n(&hs.hs_pvObject, (void *)nullptr, __ATOMIC_RELAXED);
  if (hs.hs_swSerial < HND_MAXSERIAL) __atomic_store_n(&hs.hs_swSerial, (SWORD)(hs.hs_swSerial + 1), __ATOMIC_RELEASE);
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
