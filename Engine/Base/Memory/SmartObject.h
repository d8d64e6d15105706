#pragma once
// Objects shared by many owners (resources above all) carry a reference count
// and are held through Ptr (Engine/Base/Ptr.h). When the last reference goes
// the object itself decides what happens: stay in a stock, or delete itself.
//
// A shared object can be replaced by a successor: it sets SOF_REPLACED and
// answers the successor from Resolve; every Ptr that reads it later moves over.
//
// All reference counts of the process are guarded by one lock, the
// smart-object lock. The last-reference operation runs after it is released.

#include "Engine/Base/Types.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/Object.h"

// Bits of so_ulFlags; the bits above belong to the derived classes.
#define SOF_REPLACED 0x00000001UL   // Resolve gives the successor
// Set when the object's deletion begins: a reference that its own
// destruction lets go of (a graph read from a file may hold the object
// itself) must not delete it a second time.
#define SOF_DESTROYING 0x00000002UL

class CSmartObject : public CObject {
public:
  ULONG so_ulFlags = 0;
  SLONG so_ctReferences = 0;   // 0 at construction: owned by nobody yet

  CSmartObject() = default;
  // The count belongs to the object, not to its value: a copy starts unowned,
  // and assigning keeps the target's own flags and count.
  CSmartObject(const CSmartObject &) : CObject() {}
  CSmartObject &operator=(const CSmartObject &) { return *this; }
  ~CSmartObject() override = default;

  // Called when a removal leaves the count at 0 or below, after the lock is
  // released, on the thread that removed the reference.
  virtual void OnLastReferenceReleased(void) = 0;
  // The successor of a replaced object; only called while SOF_REPLACED is set.
  virtual CSmartObject *Resolve(void);
  // Three operations whose meaning the resource classes give; 0 here.
  virtual BOOL IsUnresolvable(void);
  virtual CSmartObject *ObtainNow(void);
  virtual BOOL IsLoaded(void);

  BOOL IsReplaced(void) const { return (so_ulFlags & SOF_REPLACED) != 0; }
  // Every path that deletes a smart object calls this first.
  void BeginDestruction(void) { __atomic_or_fetch(&so_ulFlags, SOF_DESTROYING, __ATOMIC_ACQ_REL); }
  BOOL IsBeingDestroyed(void) const { return (__atomic_load_n(&so_ulFlags, __ATOMIC_ACQUIRE) & SOF_DESTROYING) != 0; }

  // Both ignore null. Every holder removes exactly the references it added.
  static void AddReference(CSmartObject *pso);
  static void RemoveReference(CSmartObject *pso);

  // The one lock of all reference counts, for code that must keep counts
  // still while it works (for example deleting objects nothing references).
  static CSyncMutex &GetLock(void);

  // Called under that lock with an object whose count has just dropped but
  // stayed above 0: the resource layer registers its release tracking here
  // at start-up. Null (the default) calls nothing.
  typedef void (*FReleaseTracker)(CSmartObject *pso);
  static void SetReleaseTracker(FReleaseTracker pfTracker);
};

// Deletes a smart object that lives at the start of a memAllocate block:
// marks it as being destroyed, uncounts the block with the object's own data
// type, then the virtual deleting destructor frees it. Null is ignored. The one place to change when
// deletion by data type comes with the reflection.
void smoDeleteObject(CSmartObject *pso);
