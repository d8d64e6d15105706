#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Constant-initialised: usable by static constructors and destructors of
// global Ptr values. It is never torn down, so a Ptr destroyed late at exit
// still finds it.
constinit static CSyncMutex _smSmartObjects;

CSyncMutex &CSmartObject::GetLock(void) {
  return _smSmartObjects;
}

// Set before main by the resource layer.
static constinit CSmartObject::FReleaseTracker _pfReleaseTracker = nullptr;

void CSmartObject::SetReleaseTracker(FReleaseTracker pfTracker) { _pfReleaseTracker = pfTracker; }

CSmartObject *CSmartObject::Resolve(void) { return nullptr; }
BOOL CSmartObject::IsUnresolvable(void) { return FALSE; }
CSmartObject *CSmartObject::ObtainNow(void) { return nullptr; }
BOOL CSmartObject::IsLoaded(void) { return FALSE; }

void CSmartObject::AddReference(CSmartObject *pso) {
  if (pso == nullptr) return;
  CSyncLock sl(_smSmartObjects);
  pso->so_ctReferences++;
}

void CSmartObject::RemoveReference(CSmartObject *pso) {
  if (pso == nullptr) return;
  _smSmartObjects.Lock();
  pso->so_ctReferences--;
  // An object whose deletion is under way is neither deleted again nor
  // tracked: the reference came from its own destruction.
  if (pso->IsBeingDestroyed()) {
    _smSmartObjects.Unlock();
    return;
  }
  if (pso->so_ctReferences <= 0) {
    // Nothing of the lock may be held while the object deletes or
    // unregisters itself; it may take the lock again to drop other references.
    _smSmartObjects.Unlock();
    pso->OnLastReferenceReleased();
    return;
  }
  const FReleaseTracker pfTracker = _pfReleaseTracker;
  if (pfTracker != nullptr) pfTracker(pso);
  _smSmartObjects.Unlock();
}

void smoDeleteObject(CSmartObject *pso) {
  if (pso == nullptr) return;
  pso->BeginDestruction();
  obDeleteObject(pso);
}
