#pragma once
// Bone caches of model instances: the bone matrices an instance was last
// posed with, so that an instance drawn several times at one time stamp
// (views, shadow passes) is evaluated once. The caches are lent from a pool
// that the service "ModelCache" keeps: a list of caches in use (most
// recently used last) and a list of free ones; once per device frame the
// pool is trimmed (mdl_ctMaxCachedModels, 0..2048).
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Time/Time.h"

class CDataType;
class CModelInstance;
class CSkeletonLOD;

// What a cache saw of one model record when it was filled.
struct SCachedModelRecord {
  BOOL cmr_bAnimated = FALSE;
  CSkeletonLOD *cmr_pslodSkeleton = nullptr;
};

class CModelInstanceCache : public CMetaAllocated {
public:
  BOOL mic_bCacheUsed = FALSE;
  ULONG mic_ulQueueAge = (ULONG)-1;
  INDEX mic_iLastAccess = -1;      // device frame of the last use
  Time mic_tmLastAccess{-((SQUAD)1 << 32)};
  CModelInstance *mic_pmiOwner = nullptr;
  CStaticStackArray<Matrix34f> mic_amBoneTransform;
  CStaticStackArray<SCachedModelRecord> mic_acmrRecords;
  // The list that holds it.
  CModelInstanceCache *mic_pmicPrev = nullptr;
  CModelInstanceCache *mic_pmicNext = nullptr;
  BOOL mic_bListed = FALSE;

  CModelInstanceCache();
  // Unlinks from its list and detaches from its owner.
  ~CModelInstanceCache();
  CModelInstanceCache(const CModelInstanceCache &) = delete;
  CModelInstanceCache &operator=(const CModelInstanceCache &) = delete;
  CDataType *mdGetDataType(void) const;
};

// The cache for a precache of the instance: its own, a new one from the
// pool, or the shared fallback (caching off, the pool full, no instance).
// Trims the pool first once per device frame.
CModelInstanceCache *mdlObtainInstanceCache(CModelInstance *pmi);
// The one cache that serves every precache without a cache of its own.
CModelInstanceCache *mdlGetFallbackInstanceCache(void);
// Marks the cache used now: the device frame, the time stamp, and last in
// the used list.
void mdlStampInstanceCache(CModelInstanceCache *pmic, const Time &tmStamp);
// Returns the instance's cache to the pool's free list (its owner's
// destruction); nothing without one.
void mdlReleaseInstanceCache(CModelInstance *pmi);
// The numbers of caches in use and free; -1 each without the service.
INDEX mdlGetUsedInstanceCacheCount(void);
INDEX mdlGetFreeInstanceCacheCount(void);

// The service "ModelCache".
void svcStartModelCache(void);
void svcStopModelCache(void);
