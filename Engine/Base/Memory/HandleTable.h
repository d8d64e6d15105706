#pragma once
// Weak handles: a 32-bit value that names an object without keeping it alive
// and resolves to null once the object is gone. The value holds the slot
// index in bits 0-23 and the slot's serial in bits 24-31; 0 is the null
// handle (slot 0 is never handed out).
//
// Only an object that sits at the start of a block from memAllocate can be
// given a handle: the handle mark lives in that block's header, and freeing
// the block (memFree) is what releases the handle, so no object has to
// remember to do it. A pointer from anywhere else corrupts the heap.
//
// The table is guarded by the heap lock (memGetHeapLock); every operation may
// be called from any thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define HND_INDEXMASK    0x00FFFFFFUL
#define HND_SERIALSHIFT  24
#define HND_MAXSLOTS     0x01000000L  // slot indices that fit in a handle
#define HND_MAXSERIAL    255          // a slot that reaches it is retired

// Bits of hs_uwFlags.
#define HSF_DEATHCALLBACKS 0x0001     // run the death callbacks at release
#define HSF_RESERVED       0x8000     // reserved, waiting for its object

struct SHandleSlot {
  SWORD hs_swSerial;    // releases of the slot so far
  UWORD hs_uwFlags;     // cleared at every release
  void *hs_pvObject;    // null while free or reserved
};

// Told the handle of an object whose block is being freed, under the heap
// lock. It may use the memory manager and the table, but must not wait for
// another thread that needs the heap.
typedef void (*FHandleDeath)(ULONG ulHandle);

// One entry of the object map: a slot in use, chained per bucket.
struct SHandleMapEntry {
  INDEX hme_iSlot;
  INDEX hme_iNext;      // next entry of the bucket, -1 at the end
};

#define HND_MAPBUCKETS 5000

class CHandleTable {
public:
  CStaticStackArray<SHandleSlot> ht_ahsSlots;
  CStaticStackArray<INDEX> ht_aiFreeSlots;             // last in, first out
  CStaticStackArray<FHandleDeath> ht_apfDeathCallbacks;
  BOOL ht_bGrowing = FALSE;                            // slot array moving
  // Object map: object pointer -> slot.
  INDEX *ht_aiBuckets = nullptr;                       // first entry, -1 none
  CStaticStackArray<SHandleMapEntry> ht_ahmeEntries;
  INDEX ht_iFreeEntry = -1;                            // chain of unused entries
};

// Sets the table up; done by the core main before any handle is made. The
// operations below also set it up on first use, so handles work in static
// constructors and in tests. Never torn down.
void hndSetupHandleTable(void);
// The table's records, for code that works on them directly; hold the heap
// lock while you do.
CHandleTable &hndGetHandleTable(void);

// The object's handle, made on first request; null gives 0. Also 0 when every
// handle value is used up (reported once).
ULONG hndHandleFromObject(void *pvObject);
// The object, or null for 0, a stale serial, an index past the slots and a
// reserved slot.
void *hndObjectFromHandle(ULONG ulHandle);
// The object's handle without making one; 0 when it has none.
ULONG hndFindHandle(void *pvObject);
// A free slot: the most recently released one, else a new one; -1 when the
// handle values are used up.
INDEX hndNewSlot(void);
// Called by memFree for a block that carries the handle mark, under the heap
// lock: runs the death callbacks when the slot asks for them, empties the slot
// and recycles it, or retires it once its serial reaches HND_MAXSERIAL.
void hndReleaseHandle(void *pvObject);

// Death callbacks run in registration order for slots flagged
// HSF_DEATHCALLBACKS. Unregistering removes the first equal entry.
void hndRegisterDeathCallback(FHandleDeath pfCallback);
void hndUnregisterDeathCallback(FHandleDeath pfCallback);
// Sets or clears a live handle's HSF_DEATHCALLBACKS; stale handles are ignored.
void hndSetDeathCallbacks(ULONG ulHandle, BOOL bOn);

// A handle for an object that is bound to it later; it resolves to null until
// then. 0 when the handle values are used up.
ULONG hndReserveHandle(void);
// Binds an object (same rules as hndHandleFromObject) to a reserved handle.
// False, and nothing changes, when the handle is not a reserved one or the
// object is null or already has a handle.
BOOL hndBindReservedHandle(ULONG ulHandle, void *pvObject);
