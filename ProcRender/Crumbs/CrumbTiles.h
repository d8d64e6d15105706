#pragma once
// Crumb tiles: the target's area cut into TX x TZ tiles; tiles near the
// viewer are generated once, their small crumbs merged into one batched
// model, and kept until they leave the crumb distance. Building is spread
// over frames by crm_fMaxCachingTime.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "ProcRender/Crumbs/CrumbInstance.h"

class CModelInstance;

// Planes of the view that tiles and crumbs are culled against: six frustum
// planes and up to six user clip planes.
// Planes are in view space, (normal, distance) with the inside positive.
#define CRM_MAX_CULL_PLANES 12
extern Vector4f crm_avCullPlanes[CRM_MAX_CULL_PLANES];
extern INDEX crm_ctCullPlanes;

// Keeps the instance's cache current for this frame; the viewer in the
// target's space.
void crmCacheTiles(CCrumbInstance *pci, const Vector3f &vViewerInTarget);
// Appends the near tiles in view, then the near tiles out of view; returns
// how many are in view.
INDEX crmCollectVisibleTiles(CCrumbInstance *pci, const Vector3f &vViewerInTarget, CStaticStackArray<INDEX> &aiOut);
// One model instance holding every crumb of the list, in world space; null
// on failure.
CModelInstance *crmGenerateCachedModel(CCrumbInstance *pci, const CStaticStackArray<CCrumbCache> &accCrumbs);
// Crumbs of a model surface of that many vertices that one batch holds
// (indices are 16-bit); 0 for a surface without vertices.
INDEX crmGetCrumbsPerBatch(INDEX ctSurfaceVertices);
// Deletes the cache of every crumbs renderable of the current world.
void crmFlushAllCaches(void);
// Fills crm_aplCullPlanes from the device's view-projection matrix and its
// enabled clip planes; returns their count.
INDEX crmSetupCullPlanes(void);
// Makes a new, empty cache of TX x TZ tiles for the instance (the layout's
// tile counts clamped first).
CCrumbsCache *crmCreateCache(CCrumbInstance *pci);
