#pragma once
// A placed clutter object (owned by its crumbs renderable and filled by the
// crumbs entity) and the renderer's per-instance cache of tiles.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CCrumbConfig;
class CCrumbsLayout;
class CModelConfiguration;
class CModelInstance;
class CModelRenderable;
class CDataType;

enum CrumbCacheMethod : INDEX {
  CC_NO_CACHE = 0,
  CC_TILE_CACHE = 1,
  CC_BATCH_CACHE = 2,
  CC_FULL_CACHE = 3,
};

// One generated crumb.
struct CCrumbCache {
  BOOL crm_bFaceFwd = FALSE;
  COLOR crm_colDiffuse = 0;      // map colour x kind colour; alpha: share of sunlight
  COLOR crm_colLight = 0;        // ambient light, shared-exponent
  FLOAT crm_fStretch = 1.0f;     // uniform scale of the model
  QuatVect crm_qvAbsPlacement = QuatVect::Identity();  // in world space
  Ptr<CModelConfiguration> crm_pmcModel;
};

class CCrumbsTileCache {
public:
  Box3f ctc_box = Box3f::Empty();     // in the target's space, stretched
  INDEX ctc_ctCrumbs = 0;
  INDEX ctc_iFrameNumber = -1;        // the frame it was last near the viewer
  CModelInstance *ctc_pmiModel = nullptr;  // owned batched model of the small crumbs
  CrumbCacheMethod ctc_ccmCachingMethod = CC_NO_CACHE;
  CStaticStackArray<CCrumbCache> ctc_accCrumbs;  // large crumbs, drawn one by one

  CCrumbsTileCache() { ctc_accCrumbs.SetAllocationStep(16); }
  CCrumbsTileCache(const CCrumbsTileCache &) = delete;
  CCrumbsTileCache &operator=(const CCrumbsTileCache &) = delete;
  // Moving hands the model over (the array of tiles moves its elements).
  CCrumbsTileCache(CCrumbsTileCache &&other) noexcept;
  ~CCrumbsTileCache() { Empty(); }
  // Deletes the model and frees the crumbs; back to CC_NO_CACHE.
  void Empty(void);
};

class CCrumbsCache : public CMetaAllocated {
public:
  INDEX cc_ulBakingAge = 0;           // the layout's cl_ulBakingAge when built
  FLOAT cc_fDensityMul = 1.0f;        // crm_fDensityBias when built
  INDEX cc_ctInFrustum = 0;           // leading entries of the visible list in view
  CStaticStackArray<INDEX> cc_aiVisibleTiles;  // near tiles: in view first, then the rest
  CStaticStackArray<CCrumbsTileCache> cc_actcTiles;  // row x TX + column

  CCrumbsCache() = default;
  CCrumbsCache(const CCrumbsCache &) = delete;
  CCrumbsCache &operator=(const CCrumbsCache &) = delete;
  ~CCrumbsCache() = default;
  CDataType *mdGetDataType(void) const;
};

class CCrumbInstance : public CMetaAllocated {
public:
  FLOAT ci_fGapSize = 1.0f;           // candidate spacing in the target's space
  FLOAT ci_fPositionRndRatio = 0.0f;  // jitter as a fraction of the spacing
  FLOAT ci_fMaxDistance = 30.0f;
  FLOAT ci_fFadeOutLength = 0.0f;
  FLOAT ci_fMinDistance = 0.0f;
  FLOAT ci_fFadeInLength = 0.0f;
  Ptr<CCrumbConfig> ci_pccConfig;
  Ptr<CCrumbsLayout> ci_pcpLayout;
  // When it resolves, generation reads that instance's layout's map and a
  // bake into this instance is skipped.
  Handle<CCrumbInstance> ci_hciCrumbMapDataProvider;
  Handle<CModelRenderable> ci_hmrTarget;  // the model carrying the crumbs
  CCrumbsCache *ci_pccCache = nullptr;     // owned; not stored

  CCrumbInstance() = default;
  CCrumbInstance(const CCrumbInstance &) = delete;
  CCrumbInstance &operator=(const CCrumbInstance &) = delete;
  // Deletes the cache; releases configuration and layout.
  ~CCrumbInstance();
  CDataType *mdGetDataType(void) const;

  // Deletes the cache (if any).
  void DeleteCache(void);
  // The layout whose map generation reads: the provider's when it resolves,
  // else the own one.
  CCrumbsLayout *GetMapLayout(void) const;
};

// Makes and deletes instances in blocks of the memory manager (so that they
// can be given handles).
CCrumbInstance *crmNewInstance(void);
void crmDeleteInstance(CCrumbInstance *pci);
