#include "Engine/Files/Resources/ResourceServices.h"
#include "Engine/Base/Memory/SmartObject.h"
#include <atomic>

// Written by the stock's thread, read by whichever thread drops a reference.
static std::atomic<BOOL> _bReleaseTracking{FALSE};

BOOL resIsReleaseTrackingOn(void) {
  return _bReleaseTracking.load(std::memory_order_relaxed);
}

void resSetReleaseTracking(BOOL bOn) {
  _bReleaseTracking.store(bOn ? TRUE : FALSE, std::memory_order_relaxed);
}

// resTrackUnusedResource lives with the stock's lists (Resources/ResourceStock.cpp).

// Every dropped reference that leaves an object alive passes here.
static void TrackDroppedReference(CSmartObject *pso) {
  if (resIsReleaseTrackingOn()) resTrackUnusedResource(pso);
}
static const BOOL _bReleaseTrackerSet =
  (CSmartObject::SetReleaseTracker(TrackDroppedReference), TRUE);
