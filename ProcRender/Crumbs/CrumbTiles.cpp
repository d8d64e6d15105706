/*
 * Keeps a grid of crumb tiles per instance and fills it around the viewer a little at a time.
 * crmCacheTiles drives it: it drops a cache that no longer fits the layout or density, has
 * crmCollectVisibleTiles list the near tiles, empties those that were left behind and builds
 * missing ones until the time budget is spent. The frame number stamped on a tile during
 * collection is what later tells near tiles from abandoned ones. The scratch lists and cull planes
 * are shared by all instances, so instances have to be handled one after another.
 */
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbGeneration.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

Vector4f crm_avCullPlanes[CRM_MAX_CULL_PLANES];
INDEX crm_ctCullPlanes = 0;

namespace {

// Scratch lists kept for the life of the program.
CStaticStackArray<INDEX> _aiCrmPreviousTiles;
CStaticStackArray<INDEX> _aiCrmInView;
CStaticStackArray<INDEX> _aiCrmOutOfView;
CStaticStackArray<CCrumbCache> _accCrmSmall;

INDEX CurrentFrame(void) {
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  return pre != nullptr ? pre->re_iFrameNumber : 0;
}

// The box with each corner multiplied by the stretch, re-sorted per axis.
Box3f StretchBox(const Box3f &box, const Vector3f &vStretch) {
  // A negative stretch swaps the corners: x from 1 to 3 stretched by -2 gives -2 and -6, stored as
  // -6 to -2.
  const Vector3f vA(box.x0 * vStretch.x, box.y0 * vStretch.y, box.z0 * vStretch.z);
  const Vector3f vB(box.x1 * vStretch.x, box.y1 * vStretch.y, box.z1 * vStretch.z);
  return Box3f(std::min(vA.x, vB.x), std::min(vA.y, vB.y), std::min(vA.z, vB.z), std::max(vA.x, vB.x),
               std::max(vA.y, vB.y), std::max(vA.z, vB.z));
}

// floor / ceil clamped into [iMin, iMax]; NaN gives iMin.
INDEX FloorClamped(FLOAT f, INDEX iMin, INDEX iMax) {
  // The limits are tested before the cast, because converting a float beyond the range of INDEX is
  // undefined.
  if (!(f >= (FLOAT)iMin)) return iMin;
  if (f >= (FLOAT)iMax) return iMax;
  return (INDEX)std::floor(f);
}
INDEX CeilClamped(FLOAT f, INDEX iMin, INDEX iMax) {
  if (!(f >= (FLOAT)iMin)) return iMin;
  if (f >= (FLOAT)iMax) return iMax;
  return (INDEX)std::ceil(f);
}

}  // namespace

// Writes the six planes of the projection, then the device's clip planes whose bit is set, so the
// array needs room for twelve. Without a device the count is 0, and crmCollectVisibleTiles then
// counts every near tile as in view.
INDEX crmSetupCullPlanes(void) {
  crm_ctCullPlanes = 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return 0;
  const Matrix44f &m = pgd->gd_mAdjustedProjection;
  const Plane4f apl[6] = {mthGetLeftPlane(m), mthGetRightPlane(m), mthGetBottomPlane(m),
                          mthGetTopPlane(m),  mthGetNearPlane(m),  mthGetFarPlane(m)};
  for (const Plane4f &pl : apl) crm_avCullPlanes[crm_ctCullPlanes++] = Vector4f(pl.x, pl.y, pl.z, pl.w);
  for (INDEX i = 0; i < 6; i++) {
    if (pgd->gd_ulClipPlanes & (1UL << i)) crm_avCullPlanes[crm_ctCullPlanes++] = pgd->gd_avClipPlanes[i];
  }
  return crm_ctCullPlanes;
}

// Replaces ci_pccCache without deleting what it held, so call it only when the instance has no
// cache. The tiles start empty; crmCacheTiles fills them. Returns null without a layout.
CCrumbsCache *crmCreateCache(CCrumbInstance *pci) {
  CCrumbsLayout *pcl = pci->ci_pcpLayout.Get();
  CModelRenderable *pmrTarget = pci->ci_hmrTarget.Get();
  if (pcl == nullptr) return nullptr;
  pcl->ClampTileCounts();
  const Vector3f vStretch = pmrTarget != nullptr ? pmrTarget->GetStretch() : Vector3f(1, 1, 1);
  CCrumbsCache *pcc = memNewTypedObject<CCrumbsCache>(mdTypeOf<CCrumbsCache>());
  pcc->cc_ulBakingAge = (INDEX)pcl->cl_ulBakingAge;
  pcc->cc_fDensityMul = crm_fDensityBias;
  const INDEX ctX = pcl->cl_ctTilesX, ctZ = pcl->cl_ctTilesZ;
  const Box3f &box = pcl->cl_boxArea;
  const FLOAT fSX = (box.x1 - box.x0) / (FLOAT)ctX, fSZ = (box.z1 - box.z0) / (FLOAT)ctZ;
  pcc->cc_actcTiles.SetAllocationStep(std::max<INDEX>(ctX * ctZ, 1));
  // Rows outside, columns inside: a tile's index must come out as b * ctX + a, which
  // crmCollectVisibleTiles relies on. With x from 0 to 100 and 4 columns, column 2 spans 50 to 75
  // before stretching.
  for (INDEX b = 0; b < ctZ; b++) {
    for (INDEX a = 0; a < ctX; a++) {
      CCrumbsTileCache &ctc = pcc->cc_actcTiles.Push();
      const FLOAT fX0 = box.x0 + (FLOAT)a * fSX, fZ0 = box.z0 + (FLOAT)b * fSZ;
      ctc.ctc_box = StretchBox(Box3f(fX0, box.y0, fZ0, fX0 + fSX, box.y1, fZ0 + fSZ), vStretch);
    }
  }
  pci->ci_pccCache = pcc;
  return pcc;
}

// Appends to aiOut without clearing it and returns how many of the added entries are in view;
// these come first. The viewer must be given in the target's stretched space, the same as the tile
// boxes.
INDEX crmCollectVisibleTiles(CCrumbInstance *pci, const Vector3f &vViewer, CStaticStackArray<INDEX> &aiOut) {
  static const IDENT idScope("Collect visible tiles");
  CProfileScope ps(idScope);
  _aiCrmInView.PopAll();
  _aiCrmOutOfView.PopAll();
  CCrumbsLayout *pcl = pci->ci_pcpLayout.Get();
  CModelRenderable *pmrTarget = pci->ci_hmrTarget.Get();
  CCrumbsCache *pcc = pci->ci_pccCache;
  if (pcl == nullptr || pmrTarget == nullptr || pcc == nullptr) return 0;
  const Matrix34f mTarget = pmrTarget->GetAbsolutePlacement().ToMatrix();
  crmSetupCullPlanes();

  const INDEX ctX = pcl->cl_ctTilesX, ctZ = pcl->cl_ctTilesZ;
  // The loops below index by the layout's counts, so a cache built for other counts would be read
  // out of bounds.
  if (pcc->cc_actcTiles.Count() != ctX * ctZ) return 0;
  const Box3f boxArea = StretchBox(pcl->cl_boxArea, pmrTarget->GetStretch());
  const FLOAT fKX = (FLOAT)ctX / (boxArea.x1 - boxArea.x0), fKZ = (FLOAT)ctZ / (boxArea.z1 - boxArea.z0);
  // Viewer position in tile units. For an area from 0 to 100 with 10 columns, x = 42 is 4.2; a
  // reach of 30 adds 3 either way, giving columns 1 to 8.
  const FLOAT fPX = (vViewer.x - boxArea.x0) * fKX, fPZ = (vViewer.z - boxArea.z0) * fKZ;
  const FLOAT fR = crm_fDistanceBias * pci->ci_fMaxDistance;
  // The upper ends may fall to -1, so a viewer too far below the area's low edge gets an empty
  // range (0 to -1) instead of tile 0.
  const INDEX iCol0 = FloorClamped(fPX - fR * fKX, 0, ctX - 1), iCol1 = CeilClamped(fPX + fR * fKX, -1, ctX - 1);
  const INDEX iRow0 = FloorClamped(fPZ - fR * fKZ, 0, ctZ - 1), iRow1 = CeilClamped(fPZ + fR * fKZ, -1, ctZ - 1);
  const INDEX iFrame = CurrentFrame();
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Matrix34f mView = pgd != nullptr ? pgd->gd_mView : Matrix34f::Identity();
  // Up to a million tiles: the lists get room for all of them at once, not
  // a few entries at a time.
  const INDEX ctRange = std::max<INDEX>(iRow1 - iRow0 + 1, 0) * std::max<INDEX>(iCol1 - iCol0 + 1, 0);
  _aiCrmInView.Reserve(ctRange);
  _aiCrmOutOfView.Reserve(ctRange);
  for (INDEX b = iRow0; b <= iRow1; b++) {
    for (INDEX a = iCol0; a <= iCol1; a++) {
      const INDEX iTile = b * ctX + a;
      CCrumbsTileCache &ctc = pcc->cc_actcTiles[iTile];
      // Trims the rectangle of tiles to those really within reach. In the example above column 8
      // starts at 80, which is 38 away, and is dropped.
      if (!(renSquaredDistanceToBox(vViewer, ctc.ctc_box) < fR * fR)) continue;
      // Tiles out of view are stamped too, so turning the viewer around does not throw built tiles
      // away.
      ctc.ctc_iFrameNumber = iFrame;
      const OBox3f obox = renMakeViewBox(mView, mTarget, ctc.ctc_box);
      const BOOL bOutside =
        crm_ctCullPlanes > 0 && renTestBoxAgainstPlanes(obox, crm_avCullPlanes, crm_ctCullPlanes) == CPR_OUTSIDE;
      (bOutside ? _aiCrmOutOfView : _aiCrmInView).Push(iTile);
    }
  }
  aiOut.Reserve(_aiCrmInView.Count() + _aiCrmOutOfView.Count());
  for (INDEX i = 0; i < _aiCrmInView.Count(); i++) aiOut.Push(_aiCrmInView[i]);
  for (INDEX i = 0; i < _aiCrmOutOfView.Count(); i++) aiOut.Push(_aiCrmOutOfView[i]);
  return _aiCrmInView.Count();
}

void crmCacheTiles(CCrumbInstance *pci, const Vector3f &vViewer) {
  static const IDENT idScope("Cache tiles");
  CProfileScope ps(idScope);
  if (pci == nullptr) return;
  CCrumbsLayout *pcl = pci->ci_pcpLayout.Get();
  if (pcl == nullptr || pci->ci_hmrTarget.Get() == nullptr) return;
  pcl->ClampTileCounts();

  // A re-bake or another density makes every tile anew.
  CCrumbsCache *pcc = pci->ci_pccCache;
  if (pcc != nullptr && (pcc->cc_ulBakingAge != (INDEX)pcl->cl_ulBakingAge || pcc->cc_fDensityMul != crm_fDensityBias ||
                         pcc->cc_actcTiles.Count() != pcl->cl_ctTilesX * pcl->cl_ctTilesZ)) {
    pci->DeleteCache();
    pcc = nullptr;
  }
  if (pcc == nullptr) pcc = crmCreateCache(pci);
  if (pcc == nullptr) return;

  // This frame's near tiles.
  // Last frame's list moves to the scratch list (which keeps its storage).
  _aiCrmPreviousTiles.PopAll();
  // The old list has to be saved before collection, which appends to the emptied list; it is the
  // only record of which tiles may now need emptying.
  _aiCrmPreviousTiles.Reserve(pcc->cc_aiVisibleTiles.Count());
  for (INDEX i = 0; i < pcc->cc_aiVisibleTiles.Count(); i++) _aiCrmPreviousTiles.Push(pcc->cc_aiVisibleTiles[i]);
  pcc->cc_aiVisibleTiles.PopAll();
  pcc->cc_ctInFrustum = crmCollectVisibleTiles(pci, vViewer, pcc->cc_aiVisibleTiles);

  // Tiles that left the neighbourhood are emptied.
  const INDEX iFrame = CurrentFrame();
  for (INDEX i = 0; i < _aiCrmPreviousTiles.Count(); i++) {
    const INDEX iTile = _aiCrmPreviousTiles[i];
    if (iTile < 0 || iTile >= pcc->cc_actcTiles.Count()) continue;
    CCrumbsTileCache &ctc = pcc->cc_actcTiles[iTile];
    // A tile still near was stamped with this frame during collection, so an older number means
    // the viewer has moved away.
    if (ctc.ctc_iFrameNumber != iFrame && ctc.ctc_ccmCachingMethod == CC_BATCH_CACHE) ctc.Empty();
  }
  _aiCrmPreviousTiles.PopAll();

  // Missing tiles are built, in view first, within the time budget.
  static const IDENT idScopeBuild("Cache visible tiles");
  CProfileScope psBuild(idScopeBuild);
  const Time tmStart = timGetRealTime();
  for (INDEX i = 0; i < pcc->cc_aiVisibleTiles.Count(); i++) {
    CCrumbsTileCache &ctc = pcc->cc_actcTiles[pcc->cc_aiVisibleTiles[i]];
    // A tile that generated no crumbs also carries this mark, so it is not generated again each
    // frame.
    if (ctc.ctc_ccmCachingMethod == CC_BATCH_CACHE) continue;
    ctc.Empty();
    // Small crumbs pass through the shared scratch list into one batched model; large ones stay in
    // the tile. The count is taken before the scratch list is emptied for the next tile.
    crmGenerateCrumbs(pci, ctc.ctc_box, _accCrmSmall, &ctc.ctc_accCrumbs);
    ctc.ctc_ctCrumbs = _accCrmSmall.Count() + ctc.ctc_accCrumbs.Count();
    if (_accCrmSmall.Count() > 0) ctc.ctc_pmiModel = crmGenerateCachedModel(pci, _accCrmSmall);
    ctc.ctc_ccmCachingMethod = CC_BATCH_CACHE;
    _accCrmSmall.PopAll();
    // With a budget of 0.001 s and tiles taking 0.0004 s each, the third ends at 0.0012 s and
    // stops the loop. Tiles left over are still unmarked and get their turn in later calls.
    if (timToSeconds(timGetRealTime() - tmStart) > crm_fMaxCachingTime) break;
  }
}

void crmFlushAllCaches(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  CDynamicContainer<CRenderable> cre;
  // The box spans nearly the whole FLOAT range in order to catch every renderable; the cast below
  // then picks out the crumbs. Only caches go, and the next crmCacheTiles call for an instance
  // starts a new one.
  pwo->FindRenderablesInBox(cre, Box3f(-3e38f, -3e38f, -3e38f, 3e38f, 3e38f, 3e38f));
  for (INDEX i = 0; i < cre.Count(); i++) {
    CCrumbsRenderable *pcr = dynamic_cast<CCrumbsRenderable *>(cre[i]);
    if (pcr != nullptr && pcr->cr_pci != nullptr) pcr->cr_pci->DeleteCache();
  }
}
