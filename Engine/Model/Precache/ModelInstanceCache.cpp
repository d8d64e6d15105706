/*
 * Lends animation caches to model instances from a pool with a used and a free list. An instance
 * and its cache point at each other, and stamping a cache moves it to the tail of the used list.
 * The first request in a later frame trims the pool, sending caches not stamped lately back to the
 * free list. Without a pool, with caching off or at the limit, callers share one fallback cache,
 * so its content belongs to no particular instance.
 */
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include <algorithm>

namespace {

// A list of caches with its count.
struct SCacheList {
  CModelInstanceCache *cl_pmicHead = nullptr;
  CModelInstanceCache *cl_pmicTail = nullptr;
  INDEX cl_ctCaches = 0;
};

struct SCachePool {
  SCacheList cp_clUsed;
  SCacheList cp_clFree;
  // Frame of the last trim; -1 lets a request in frame 0 trim already.
  INDEX cp_iTrimFrame = -1;
};

SCachePool *_pcpPool = nullptr;  // while the service runs
// Never put on a list, which is why stamping checks mic_bListed before it moves a cache.
CModelInstanceCache _micFallback;

#define MDL_MAX_CACHED_MODELS 2048

// The flag alone picks the list, so it may change only while the cache is unlinked; otherwise the
// wrong list's ends and count are altered.
SCacheList &ListOf(CModelInstanceCache &mic) {
  return mic.mic_bCacheUsed ? _pcpPool->cp_clUsed : _pcpPool->cp_clFree;
}

void Unlink(CModelInstanceCache &mic) {
  // An unlisted cache is left alone, so the destructor can call this for caches that were already
  // taken off.
  if (!mic.mic_bListed || _pcpPool == nullptr) return;
  SCacheList &cl = ListOf(mic);
  (mic.mic_pmicPrev != nullptr ? mic.mic_pmicPrev->mic_pmicNext : cl.cl_pmicHead) = mic.mic_pmicNext;
  (mic.mic_pmicNext != nullptr ? mic.mic_pmicNext->mic_pmicPrev : cl.cl_pmicTail) = mic.mic_pmicPrev;
  mic.mic_pmicPrev = mic.mic_pmicNext = nullptr;
  mic.mic_bListed = FALSE;
  cl.cl_ctCaches--;
}

// Appends to the list its in-use flag names.
void Append(CModelInstanceCache &mic) {
  SCacheList &cl = ListOf(mic);
  mic.mic_pmicPrev = cl.cl_pmicTail;
  mic.mic_pmicNext = nullptr;
  (cl.cl_pmicTail != nullptr ? cl.cl_pmicTail->mic_pmicNext : cl.cl_pmicHead) = &mic;
  cl.cl_pmicTail = &mic;
  mic.mic_bListed = TRUE;
  cl.cl_ctCaches++;
}

void Detach(CModelInstanceCache &mic) {
  // The owner's pointer is cleared only if it still names this cache.
  if (mic.mic_pmiOwner != nullptr && mic.mic_pmiOwner->mi_pmicCache == &mic) mic.mic_pmiOwner->mi_pmicCache = nullptr;
  mic.mic_pmiOwner = nullptr;
}

// Detached, not in use, emptied and on the free list.
void Release(CModelInstanceCache &mic) {
  // Must precede the change of mic_bCacheUsed, because the cache is still on the list that the old
  // flag names.
  Unlink(mic);
  Detach(mic);
  mic.mic_bCacheUsed = FALSE;
  mic.mic_iLastAccess = -1;
  // The shift is done in SQUAD because 1 << 32 would overflow an int.
  mic.mic_tmLastAccess = Time{-((SQUAD)1 << 32)};
  mic.mic_ulQueueAge = (ULONG)-1;
  mic.mic_amBoneTransform.PopAll();
  mic.mic_acmrRecords.PopAll();
  Append(mic);
}

void DeleteCache(CModelInstanceCache *pmic) {
  pmic->~CModelInstanceCache();  // unlinks itself
  // Called by hand because a delete expression cannot pass the extra argument; it matches the new
  // (nullptr) in mdlObtainInstanceCache.
  CModelInstanceCache::operator delete(pmic, nullptr);
}

// Ends because each destructor unlinks the head. The pool must therefore still exist while this
// runs.
void DeleteList(SCacheList &cl) {
  while (cl.cl_pmicHead != nullptr) DeleteCache(cl.cl_pmicHead);
}

void Trim(INDEX iFrame) {
  SCachePool &cp = *_pcpPool;
  const INDEX ctMax = std::clamp<INDEX>(mdl_ctMaxCachedModels, 0, MDL_MAX_CACHED_MODELS);
  // A limit below the total empties the whole pool, not just the excess: with 100 used, 20 free
  // and a limit of 110, all 120 go. Their owners' pointers are cleared on the way.
  if (ctMax < cp.cp_clUsed.cl_ctCaches + cp.cp_clFree.cl_ctCaches) {
    DeleteList(cp.cp_clUsed);
    DeleteList(cp.cp_clFree);
  }
  for (CModelInstanceCache *pmic = cp.cp_clUsed.cl_pmicHead; pmic != nullptr;) {
    // Taken first, since Release relinks the cache into the free list and overwrites its next
    // pointer.
    CModelInstanceCache *pmicNext = pmic->mic_pmicNext;
    // Compares with the previous trim, so cp_iTrimFrame is updated only after the loop. If that
    // was frame 10, a cache stamped in frame 9 stays and one from frame 8 is released.
    if (pmic->mic_iLastAccess < cp.cp_iTrimFrame - 1) Release(*pmic);
    pmic = pmicNext;
  }
  cp.cp_iTrimFrame = iFrame;
}

}  // namespace

CModelInstanceCache::CModelInstanceCache() {
  mic_amBoneTransform.SetAllocationStep(1);
  mic_acmrRecords.SetAllocationStep(1);
}

CModelInstanceCache::~CModelInstanceCache() {
  Unlink(*this);
  Detach(*this);
  mic_amBoneTransform.Clear();
  mic_acmrRecords.Clear();
}

CModelInstanceCache *mdlGetFallbackInstanceCache(void) { return &_micFallback; }

CModelInstanceCache *mdlObtainInstanceCache(CModelInstance *pmi) {
  if (_pcpPool == nullptr || pmi == nullptr) return &_micFallback;
  SCachePool &cp = *_pcpPool;
  const INDEX iFrame = (INDEX)gfx_ulFrameCounter;
  // Runs before mi_pmicCache is read, because trimming may take this very instance's cache away.
  // It also runs while caching is off.
  if (iFrame > cp.cp_iTrimFrame) Trim(iFrame);
  if (!mdl_bCacheAnimations) return &_micFallback;
  if (pmi->mi_pmicCache != nullptr) return pmi->mi_pmicCache;
  const INDEX ctMax = std::clamp<INDEX>(mdl_ctMaxCachedModels, 0, MDL_MAX_CACHED_MODELS);
  // Only used caches count against the limit here, as a free one can be taken over without adding
  // to the total.
  if (cp.cp_clUsed.cl_ctCaches >= ctMax) return &_micFallback;
  CModelInstanceCache *pmic = cp.cp_clFree.cl_pmicHead;
  if (pmic != nullptr) {
    Unlink(*pmic);
  } else {
    pmic = new (nullptr) CModelInstanceCache;
  }
  pmic->mic_pmiOwner = pmi;
  // Set before Append, which chooses the list by it.
  pmic->mic_bCacheUsed = TRUE;
  Append(*pmic);
  pmi->mi_pmicCache = pmic;
  return pmic;
}

void mdlStampInstanceCache(CModelInstanceCache *pmic, const Time &tmStamp) {
  pmic->mic_iLastAccess = (INDEX)gfx_ulFrameCounter;
  pmic->mic_tmLastAccess = tmStamp;
  if (pmic->mic_bListed && pmic->mic_bCacheUsed) {
    // Unlinking and appending again keeps the used list in stamp order, with the latest at the
    // tail.
    Unlink(*pmic);
    Append(*pmic);
  }
}

void mdlReleaseInstanceCache(CModelInstance *pmi) {
  if (pmi == nullptr || pmi->mi_pmicCache == nullptr) return;
  CModelInstanceCache *pmic = pmi->mi_pmicCache;
  if (_pcpPool == nullptr || !pmic->mic_bListed) {
    // A cache that outlived its pool is no one's to keep.
    DeleteCache(pmic);
    return;
  }
  Release(*pmic);
}

// -1 tells a service that is not running from an empty list.
INDEX mdlGetUsedInstanceCacheCount(void) { return _pcpPool != nullptr ? _pcpPool->cp_clUsed.cl_ctCaches : -1; }
INDEX mdlGetFreeInstanceCacheCount(void) { return _pcpPool != nullptr ? _pcpPool->cp_clFree.cl_ctCaches : -1; }

void svcStartModelCache(void) {
  // Stays installed after the service stops, so that owners can still return the caches left with
  // them.
  mdl_pfReleaseInstanceCache = mdlReleaseInstanceCache;
  if (CODEGUARD_CHECK(_pcpPool != nullptr)) return;
  _pcpPool = new SCachePool;
}

void svcStopModelCache(void) {
  if (_pcpPool == nullptr) return;
  DeleteList(_pcpPool->cp_clFree);
  // Caches still in use stay with their owners, who return them when they
  // are destroyed; they are unlinked from the list that goes away.
  for (CModelInstanceCache *pmic = _pcpPool->cp_clUsed.cl_pmicHead; pmic != nullptr;) {
    CModelInstanceCache *pmicNext = pmic->mic_pmicNext;
    pmic->mic_pmicPrev = pmic->mic_pmicNext = nullptr;
    // Makes mdlReleaseInstanceCache delete the cache later instead of putting it back on a list.
    pmic->mic_bListed = FALSE;
    pmic = pmicNext;
  }
  delete _pcpPool;
  _pcpPool = nullptr;
}
