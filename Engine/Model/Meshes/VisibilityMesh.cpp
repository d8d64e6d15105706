/*
 * Turns authored sectors, each a point list cut into polygons by per-polygon counts, into one flat
 * polygon array and one flat point array for the whole mesh. After a read, older sectors first
 * have their portal bits turned into flag words, then the flat arrays are rebuilt. The lookups at
 * the end work on those arrays through the sector and first-polygon numbers the rebuild stores, so
 * they need a rebuild after the sectors change.
 */
#include "Engine/Model/Meshes/VisibilityMesh.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>

CVisibilitySector::CVisibilitySector() {
  vs_avPoints.SetAllocationStep(16);
  vs_actPolygons.SetAllocationStep(16);
  vs_aulPolygonFlags.SetAllocationStep(16);
}

void CVisibilitySector::mdPostRead(CMetaPointer) {
  if (mdGetDataType()->GetStoredVersion() >= VS_POLYGON_FLAGS_FORMAT) return;
  UpgradeOldPortalBits();
}

void CVisibilitySector::UpgradeOldPortalBits(void) {
  // Stored data may claim more bits than its words hold.
  const SQUAD sqHeld = (SQUAD)vs_baOLD.ba_aulBits.Count() * 32;
  // With one 32-bit word held, a claimed 40 becomes 32; a negative count becomes 0.
  const INDEX ctBits = (INDEX)std::clamp<SQUAD>(vs_baOLD.ba_ctUsedBits, 0, sqHeld);
  vs_aulPolygonFlags.Reserve(ctBits);
  for (INDEX iBit = 0; iBit < ctBits; iBit++) {
    const ULONG ulFlags = VSPF_OCCLUDER | VSPF_CLASSIFIER;
    // Flags are appended in bit order, so bit i describes polygon i only when the list starts
    // empty.
    vs_aulPolygonFlags.Push(vs_baOLD.IsSet(iBit) ? ulFlags | VSPF_PORTAL : ulFlags);
  }
  // With the old bits gone, a second call finds a count of 0 and adds nothing.
  vs_baOLD.ba_aulBits.Clear();
  vs_baOLD.ba_ctUsedBits = 0;
}

void CVisibilityMesh::mdPostRead(void) {
  // Sectors go first because Rebuild reads the flag words that their upgrade fills in.
  for (INDEX iSector = 0; iSector < vm_cvsSectors.Count(); iSector++) vm_cvsSectors[iSector].mdPostRead();
  Rebuild();
}

CVisibilityMesh::CVisibilityMesh() { vm_slSerial = (SLONG)memNewObjectSerial(); }

// The polygon flags of an authored polygon.
static ULONG PolygonFlagsOf(ULONG ulSectorFlags) {
  ULONG ulFlags = 0;
  if (ulSectorFlags & VSPF_OCCLUDER) ulFlags |= VPF_OCCLUDER;
  if (ulSectorFlags & VSPF_CLASSIFIER) ulFlags |= VPF_CLASSIFIER;
  if (ulSectorFlags & VSPF_PORTALCAP) ulFlags |= VPF_PORTALCAP;
  if (ulSectorFlags & VSPF_DYNAMIC_PORTAL) ulFlags |= VPF_DYNAMIC_PORTAL;
  // A portal is seen through: it takes part in the view pass as well.
  if (ulSectorFlags & VSPF_PORTAL) ulFlags |= VPF_OCCLUDER;
  return ulFlags;
}

void CVisibilityMesh::Rebuild(void) {
  vm_avpPolygons.PopAll();
  vm_avPoints.PopAll();
  for (INDEX iSector = 0; iSector < vm_cvsSectors.Count(); iSector++) {
    CVisibilitySector &vs = vm_cvsSectors[iSector];
    vs.vs_iSectorIndex = iSector;
    // A sector's polygons lie in one run, so its polygon 3 with a first polygon of 10 is number 13
    // in the mesh.
    vs.vs_iFirstPolygon = vm_avpPolygons.Count();
    vs.vs_ctPolygons = 0;
    // Polygons whose points run past the sector's point list are left out.
    INDEX iPoint = 0;
    for (INDEX iPolygon = 0; iPolygon < vs.vs_actPolygons.Count(); iPolygon++) {
      const INDEX ctPoints = vs.vs_actPolygons[iPolygon];
      // Stops instead of skipping, since each polygon's start is the sum of the counts before it.
      // With 8 points and counts 4, 3, 5, two polygons are kept and the third finds only 1 point
      // left. Comparing with the remainder also avoids overflow from a huge count.
      if (ctPoints < 0 || ctPoints > vs.vs_avPoints.Count() - iPoint) break;
      CVisibilityPolygon &vp = vm_avpPolygons.Push();
      vp.vp_iNodeIndex = iSector;
      vp.vp_iPointOffset = vm_avPoints.Count();
      vp.vp_ctPoints = ctPoints;
      vp.vp_ulFlags = PolygonFlagsOf(iPolygon < vs.vs_aulPolygonFlags.Count() ? vs.vs_aulPolygonFlags[iPolygon] : 0);
      for (INDEX i = 0; i < ctPoints; i++) vm_avPoints.Push(vs.vs_avPoints[iPoint + i]);
      // The first three points alone fix the plane. For (0,0,2), (1,0,2), (0,1,2) the normal is
      // (0,0,1) and the distance term -2, so points on the plane give zero.
      if (ctPoints >= 3) {
        const Vector3f &v0 = vs.vs_avPoints[iPoint];
        const Vector3f n = Normalize(Cross(vs.vs_avPoints[iPoint + 1] - v0, vs.vs_avPoints[iPoint + 2] - v0));
        vp.vp_plPlane = Plane4f(n, -Dot(n, v0));
      }
      iPoint += ctPoints;
      vs.vs_ctPolygons++;
    }
  }
  vm_slSerial = (SLONG)memNewObjectSerial();
}

void visCollectSectors(CVisibilityMesh &vm, CDynamicContainer<CVisibilitySector> &cvsOut) {
  // The container receives pointers into the mesh's own sector array, so they last only as long as
  // that array stays in place.
  for (INDEX i = 0; i < vm.vm_cvsSectors.Count(); i++) cvsOut.Add(&vm.vm_cvsSectors[i]);
}

IDENT visGetSectorName(const CVisibilitySector *pvs) {
  if (CODEGUARD_CHECK(pvs == nullptr)) return IDENT();
  return pvs->vs_idName;
}

CVisibilitySector *visGetSectorOfPolygon(CVisibilityMesh &vm, INDEX iPolygon) {
  if (iPolygon < 0 || iPolygon >= vm.vm_avpPolygons.Count()) return nullptr;
  const INDEX iSector = vm.vm_avpPolygons[iPolygon].vp_iNodeIndex;
  // The stored number dates from the last rebuild, so it is checked against the sectors present
  // now.
  if (iSector < 0 || iSector >= vm.vm_cvsSectors.Count()) return nullptr;
  return &vm.vm_cvsSectors[iSector];
}

// The mesh's polygon a reference names, or null; each way of failing trips
// its own code guard once.
static const CVisibilityPolygon *ReferencedPolygon(const CVisibilityMesh *pvm, const VisPolyLocator &vpl) {
  if (CODEGUARD_CHECK(pvm == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(vpl.vpl_iSector < 0 || vpl.vpl_iSector >= pvm->vm_cvsSectors.Count())) return nullptr;
  // The sum is made in 64 bits so that a large polygon number cannot wrap round into the valid
  // range.
  const SQUAD sqPolygon = (SQUAD)pvm->vm_cvsSectors[vpl.vpl_iSector].vs_iFirstPolygon + vpl.vpl_iPolygon;
  if (CODEGUARD_CHECK(sqPolygon < 0 || sqPolygon >= pvm->vm_avpPolygons.Count())) return nullptr;
  return &pvm->vm_avpPolygons[(INDEX)sqPolygon];
}

// Points are appended to what the list already holds; a reference that fails leaves it unchanged.
void visGetPolygonPoints(const CVisibilityMesh *pvm, const VisPolyLocator &vpl, CStaticStackArray<Vector3f> &avOut) {
  const CVisibilityPolygon *pvp = ReferencedPolygon(pvm, vpl);
  if (pvp == nullptr) return;
  for (INDEX i = 0; i < pvp->vp_ctPoints; i++) {
    const SQUAD sqPoint = (SQUAD)pvp->vp_iPointOffset + i;
    if (sqPoint < 0 || sqPoint >= pvm->vm_avPoints.Count()) break;
    avOut.Push(pvm->vm_avPoints[(INDEX)sqPoint]);
  }
}

BOOL visIsDynamicPortal(const CVisibilityMesh *pvm, const VisPolyLocator &vpl) {
  const CVisibilityPolygon *pvp = ReferencedPolygon(pvm, vpl);
  if (pvp == nullptr) return FALSE;
  // The flag alone is not enough: a polygon whose other portal is -1 does not count.
  return pvp->vp_iOtherPortal != -1 && (pvp->vp_ulFlags & VPF_DYNAMIC_PORTAL) != 0;
}

void visGetSectorPolygonReferences(const CVisibilitySector &vs, CStaticStackArray<VisPolyLocator> &avplOut) {
  // Runs over the polygons the rebuild kept, which can be fewer than the authored counts, and
  // numbers them from 0 within the sector.
  for (INDEX i = 0; i < vs.vs_ctPolygons; i++) {
    VisPolyLocator &vpl = avplOut.Push();
    vpl.vpl_iSector = vs.vs_iSectorIndex;
    vpl.vpl_iPolygon = i;
  }
}
