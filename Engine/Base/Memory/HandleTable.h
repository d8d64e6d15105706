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
// Making and releasing handles is guarded by the heap lock (memGetHeapLock);
// resolving one takes no lock: the slots live in pages that never move, and a
// slot's serial is read with acquire loads around its object, so a reader
// sees either the object or null, never another object of the slot. Every
// operation may be called from any thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define HND_INDEXMASK    0x00FFFFFFUL
#define HND_SERIALSHIFT  24
#define HND_MAXSLOTS     0x01000000L  // slot indices that fit in a handle
#define HND_MAXSERIAL    255          // a slot that reaches it is retired

// Bits of hs_uwFlags.
#define HSF_DEATHCALLBACKS 0x0001     // run the death callbacks at release
#define HSF_RESERVED       0x8000     // reserved, waiting for its object

// A reader without the lock loads the serial and the object atomically;
// writers (under the heap lock) store them so.
struct SHandleSlot {
  SWORD hs_swSerial;    // releases of the slot so far
  UWORD hs_uwFlags;     // cleared at every release
  void *hs_pvObject;    // null while free or reserved
};

// Told the handle of an object whose block is being freed, under the heap
// lock. It may use the memory manager and the table, but must not wait for
// another thread that needs the heap.
typedef void (*FHandleDeath)(ULONG ulHandle);

// The slots, in pages of HND_SLOTPAGE that are added as the table grows and
// never move or go away. Slot 0 is never handed out.
#define HND_SLOTPAGE 1024
class CHandleSlots {
public:
  SHandleSlot *hsl_apPages[HND_MAXSLOTS / HND_SLOTPAGE] = {};
  INDEX hsl_ctSlots = 0;  // published after the slot is cleared

  INDEX Count(void) const { return __atomic_load_n(&hsl_ctSlots, __ATOMIC_ACQUIRE); }
  SHandleSlot &operator[](INDEX iSlot) const { return hsl_apPages[iSlot / HND_SLOTPAGE][iSlot % HND_SLOTPAGE]; }
  // Appends a cleared slot (under the heap lock).
  void Push(void);
};

// One place of the object map: an object with a handle and its slot.
struct SHandleMapEntry {
  void *hme_pvObject;   // null: a free place
  INDEX hme_iSlot;
};

class CHandleTable {
public:
  CHandleSlots ht_ahsSlots;
  CStaticStackArray<INDEX> ht_aiFreeSlots;             // last in, first out
  CStaticStackArray<FHandleDeath> ht_apfDeathCallbacks;
  // Object map: object pointer -> slot, open addressing, at most half full;
  // it doubles as the objects with handles grow in number.
  SHandleMapEntry *ht_ahmeMap = nullptr;
  INDEX ht_ctMapSize = 0;                              // a power of two
  INDEX ht_ctMapped = 0;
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
// reserved slot. Takes no lock (see above).
inline void *hndObjectFromHandle(ULONG ulHandle);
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

// ---- resolving without the lock

// The table once it is set up (null before: no handle exists yet).
extern CHandleTable *hnd_phtTable;

// A release clears the object and then raises the serial; a new object is
// stored only after that. So once the object is read (acquire) and the
// serial still matches, the object is the one the handle was made for.
inline void *hndObjectFromHandle(ULONG ulHandle) {
  const CHandleTable *pht = __atomic_load_n(&hnd_phtTable, __ATOMIC_ACQUIRE);
  if (ulHandle == 0 || pht == nullptr) return nullptr;
  const INDEX iSlot = (INDEX)(ulHandle & HND_INDEXMASK);
  const SWORD swSerial = (SWORD)(ulHandle >> HND_SERIALSHIFT);
  if (iSlot >= pht->ht_ahsSlots.Count()) return nullptr;
  const SHandleSlot &hs = pht->ht_ahsSlots[iSlot];
  if (__atomic_load_n(&hs.hs_swSerial, __ATOMIC_ACQUIRE) != swSerial) return nullptr;
  void *pv = __atomic_load_n(&hs.hs_pvObject, __ATOMIC_ACQUIRE);
  if (__atomic_load_n(&hs.hs_swSerial, __ATOMIC_RELAXED) != swSerial) return nullptr;
  return pv;
}
