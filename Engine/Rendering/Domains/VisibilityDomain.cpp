/*
 * Keeps the domain's own data in order: polygon ownership, teardown of links, the fog slots of
 * sectors and the polygon grid. Arrays refer to each other by index, so emptying one means
 * resetting the heads that lead into it, which DropAllLinks does for both the destructor and
 * Clear. Fog slots are counted by the nodes that name them and reused at zero. Changes to the
 * level data raise the build age, by which holders of cached results notice them.
 */
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// ---- polygons

CVisibilityPolygon::CVisibilityPolygon(const CVisibilityPolygon &other) { *this = other; }

// The assignment tests vp_pvpedExtraData before writing it, so the member must already be null
// from its initializer.
CVisibilityPolygon::CVisibilityPolygon(CVisibilityPolygon &&other) noexcept { *this = std::move(other); }

CVisibilityPolygon &CVisibilityPolygon::operator=(const CVisibilityPolygon &other) {
  if (this == &other) return *this;
  vp_ulFrameStamp = other.vp_ulFrameStamp;
  vp_plPlane = other.vp_plPlane;
  vp_iNodeIndex = other.vp_iNodeIndex;
  vp_iOtherPortal = other.vp_iOtherPortal;
  vp_iPointOffset = other.vp_iPointOffset;
  vp_ctPoints = other.vp_ctPoints;
  vp_ulFlags = other.vp_ulFlags;
  if (other.vp_pvpedExtraData == nullptr) {
    if (vp_pvpedExtraData != nullptr) memDeleteObject(vp_pvpedExtraData);
    vp_pvpedExtraData = nullptr;
  } else {
    // Copies the contents into this polygon's own block, reusing one it already has. Sharing the
    // pointer would make two destructors delete the same block.
    GetExtraData() = *other.vp_pvpedExtraData;
  }
  return *this;
}

CVisibilityPolygon &CVisibilityPolygon::operator=(CVisibilityPolygon &&other) noexcept {
  if (this == &other) return *this;
  vp_ulFrameStamp = other.vp_ulFrameStamp;
  vp_plPlane = other.vp_plPlane;
  vp_iNodeIndex = other.vp_iNodeIndex;
  vp_iOtherPortal = other.vp_iOtherPortal;
  vp_iPointOffset = other.vp_iPointOffset;
  vp_ctPoints = other.vp_ctPoints;
  vp_ulFlags = other.vp_ulFlags;
  if (vp_pvpedExtraData != nullptr) memDeleteObject(vp_pvpedExtraData);
  vp_pvpedExtraData = other.vp_pvpedExtraData;
  // The source gives up the block; otherwise its destructor would delete what this polygon now
  // holds.
  other.vp_pvpedExtraData = nullptr;
  return *this;
}

CVisibilityPolygon::~CVisibilityPolygon() {
  if (vp_pvpedExtraData != nullptr) memDeleteObject(vp_pvpedExtraData);
}

// Creates the block on first use, so even a read through here allocates. To ask whether extra data
// exists, test the pointer instead.
CVisPolyExtraData &CVisibilityPolygon::GetExtraData(void) {
  if (vp_pvpedExtraData == nullptr) vp_pvpedExtraData = memNewObject<CVisPolyExtraData>();
  return *vp_pvpedExtraData;
}

// ---- links

OBox3f CVisibilityLink::EmptyClassifyBox(void) { return OBox3f(Matrix34f::Identity(), Vector3f(0, 0, 0)); }

void CVisibilityLink::Clear(void) {
  // Assigning a fresh link sets the index to -1, so it is kept aside. Neighbours in the lists are
  // not touched; the link must be unhooked first.
  const INDEX iOwn = vl_iLinkIndex;
  *this = CVisibilityLink();
  vl_iLinkIndex = iOwn;
}

// ---- the domain

CVisibilityDomain::CVisibilityDomain() {
  vd_avpPolygons.SetAllocationStep(16);
  vd_avlLinks.SetAllocationStep(16);
  vd_aiFreeLinks.SetAllocationStep(16);
  vd_avPoints.SetAllocationStep(16);
  vd_avnNodes.SetAllocationStep(16);
  vd_avtTiles.SetAllocationStep(16);
  vd_aiFreeTiles.SetAllocationStep(16);
  vd_aiDirtyTiles.SetAllocationStep(16);
  vd_avtlTileLinks.SetAllocationStep(16);
  vd_aiFreeTileLinks.SetAllocationStep(16);
  vd_ahrePersistents.SetAllocationStep(16);
  vd_avfFogs.SetAllocationStep(16);
  vd_pggPolyGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  vd_ulSerial = memNewObjectSerial();
}

CVisibilityDomain::~CVisibilityDomain() {
  // Renderables still in it must not leave a deleted domain later.
  DropAllLinks(TRUE);
  if (vd_pggPolyGrid != nullptr) obDeleteObject(vd_pggPolyGrid);
  vd_pggPolyGrid = nullptr;
}

// Only the ages change; the arrays keep their contents.
void CVisibilityDomain::Reset(void) {
  vd_ulBuildAge = 0;
  vd_ulClassifyAge = 0;
}

void CVisibilityDomain::Clear(void) {
  // The world data stays: only what shown renderables made goes. Those
  // renderables stay with the domain and are linked again when they move;
  // the build age moves on so that cached sector lists resolve again.
  DropAllLinks(FALSE);
  vd_ulBuildAge++;
}

void CVisibilityDomain::OnDataChanged(void) {
  for (INDEX i = 0; i < vd_avnNodes.Count(); i++) vd_avnNodes[i].vn_iNodeIndex = i;
  vd_ulBuildAge++;
}

// A newly made domain also has age 0, so 0 alone does not prove that there is no domain.
ULONG renGetVisibilityAge(void) {
  const CWorld *pwo = wldGetCurrentWorld();
  const CVisibilityDomain *pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
  return pvd != nullptr ? pvd->vd_ulBuildAge : 0;
}

// The renderables are reached through the persistent list and the links, so both are walked before
// being cleared. A renderable in several nodes is met once per link, which only repeats the same
// resets.
void CVisibilityDomain::DropAllLinks(BOOL bForgetDomain) {
  for (INDEX i = 0; i < vd_ahrePersistents.Count(); i++) {
    CRenderable *pre = vd_ahrePersistents[i].Get();
    if (pre == nullptr) continue;
    pre->as_ulFlags &= ~ASF_VIS_PERSISTENTMARK;
    if (bForgetDomain && pre->re_pvdDomain == this) pre->re_pvdDomain = nullptr;
  }
  for (INDEX i = 0; i < vd_avlLinks.Count(); i++) {
    CRenderable *pre = vd_avlLinks[i].vl_pre;
    if (pre == nullptr) continue;
    pre->re_iFirstNodeLink = -1;
    pre->as_ulFlags &= ~ASF_VIS_UNLIT;
    if (bForgetDomain && pre->re_pvdDomain == this) pre->re_pvdDomain = nullptr;
  }
  vd_ahrePersistents.Clear();
  vd_avlLinks.Clear();
  vd_aiFreeLinks.Clear();
  vd_avtTiles.Clear();
  vd_aiFreeTiles.Clear();
  vd_aiDirtyTiles.Clear();
  vd_avtlTileLinks.Clear();
  vd_aiFreeTileLinks.Clear();
  // The nodes outlive the links and tiles, so their list heads must not keep indices into the
  // emptied arrays.
  for (INDEX i = 0; i < vd_avnNodes.Count(); i++) {
    vd_avnNodes[i].vn_iFirstRenLink = -1;
    vd_avnNodes[i].vn_iRootTile = -1;
  }
}

// The old reference goes before the new one is looked up. Setting the same fog again with a count
// of 1 drops it to 0 and empties the slot, then takes the first free slot, which may be another
// one. With a count of 2 it goes to 1, is found again and returns to 2.
void CVisibilityDomain::SetSectorFog(CVisibilityNode *pvn, CFogRenderable *pfr) {
  if (CODEGUARD_CHECK(pvn == nullptr)) return;
  const INDEX iOld = pvn->vn_iVisFogIndex;
  // An index a read file left outside the table names no slot.
  if (iOld >= 0 && iOld < vd_avfFogs.Count()) {
    CVisbilityFog &vf = vd_avfFogs[iOld];
    if (vf.vf_iRefCount > 0) {
      vf.vf_iRefCount--;
      if (vf.vf_iRefCount == 0) vf.vf_hfrFog = Handle<CFogRenderable>();
    }
  }
  pvn->vn_iVisFogIndex = -1;
  if (pfr == nullptr) return;
  INDEX iSlot = FindSectorFogEntry(pfr);
  if (iSlot < 0) iSlot = AddSectorFogEntry(Handle<CFogRenderable>(pfr));
  pvn->vn_iVisFogIndex = iSlot;
  // A slot from AddSectorFogEntry still has count 0, and until this line another call would hand
  // it out again.
  vd_avfFogs[iSlot].vf_iRefCount++;
}

CFogRenderable *CVisibilityDomain::GetSectorFog(const CVisibilityNode *pvn) const {
  if (CODEGUARD_CHECK(pvn == nullptr)) return nullptr;
  const INDEX iSlot = pvn->vn_iVisFogIndex;
  if (iSlot < 0 || iSlot >= vd_avfFogs.Count()) return nullptr;
  return vd_avfFogs[iSlot].vf_hfrFog.Get();
}

INDEX CVisibilityDomain::FindSectorFogEntry(const CFogRenderable *pfr) const {
  // Emptied slots have handles that resolve to null, so a null search would otherwise match one of
  // them.
  if (pfr == nullptr) return -1;
  for (INDEX i = 0; i < vd_avfFogs.Count(); i++) {
    if (vd_avfFogs[i].vf_hfrFog.Get() == pfr) return i;
  }
  return -1;
}

// Counts of 2, 0, 1 give slot 1; counts of 2, 1 append slot 2. Slots are reused in place because
// nodes hold their indices.
INDEX CVisibilityDomain::AddSectorFogEntry(const Handle<CFogRenderable> &hfr) {
  INDEX iSlot = -1;
  for (INDEX i = 0; i < vd_avfFogs.Count(); i++) {
    if (vd_avfFogs[i].vf_iRefCount == 0) {
      iSlot = i;
      break;
    }
  }
  if (iSlot < 0) {
    iSlot = vd_avfFogs.Count();
    vd_avfFogs.Push(CVisbilityFog());
  }
  vd_avfFogs[iSlot].vf_hfrFog = hfr;
  return iSlot;
}

void CVisibilityDomain::RebuildPolyGrid(INDEX ctLevels, FLOAT fWorldSize) {
  if (vd_pggPolyGrid == nullptr) vd_pggPolyGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  const INDEX ctPolygons = vd_avpPolygons.Count();
  vd_pggPolyGrid->Reset(ctLevels, fWorldSize, ctPolygons);
  for (INDEX i = 0; i < ctPolygons; i++) {
    const CVisibilityPolygon &vp = vd_avpPolygons[i];
    Box2f box = Box2f::Empty();
    for (INDEX j = 0; j < vp.vp_ctPoints; j++) {
      const Vector3f &v = vd_avPoints[vp.vp_iPointOffset + j];
      box.Include(Vector2f(v.x, v.z));
    }
    // Added even for a polygon without points, whose box stays empty, because skipping one would
    // shift the later entries away from their polygon indices.
    vd_pggPolyGrid->AddItem(box);
  }
}
