// Cutting an obstacle island's footprints out of the mesh: the island's
// static triangles become working polygons, each footprint is subtracted in
// the island's order, the rest is triangulated and committed as dynamic
// triangles linked to each other and to the triangles around the island.

#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <vector>

namespace {

// One polygon per static triangle of the island, in increasing index.
void CollectPolygons(CNavMeshCutIsland &nmci, const CTriangularNavMesh &tnm) {
  nmci.nmci_auwStaticTriangles.PopAll();
  INDEX ctStatic = tnm.tnm_ctStaticTriangles;
  if (ctStatic > tnm.tnm_apnoiTrianglesIslands.Count()) ctStatic = tnm.tnm_apnoiTrianglesIslands.Count();
  for (INDEX iTriangle = 0; iTriangle < ctStatic; iTriangle++) {
    if (tnm.tnm_apnoiTrianglesIslands[iTriangle] != nmci.nmci_pnoiObstacleIsland) continue;
    if (CODEGUARD_CHECK(!tnm.IsTriangleValid(iTriangle))) continue;
    nmci.nmci_auwStaticTriangles.Push((UWORD)iTriangle);
  }
  const CStaticStackArray<UWORD> &auwStatic = nmci.nmci_auwStaticTriangles;
  for (INDEX i = 0; i < auwStatic.Count(); i++) {
    SCutPolygon *pcp = memNewObject<SCutPolygon>();
    const INDEX iBase = (INDEX)auwStatic[i] * 3;
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwLink = tnm.tnm_auwNodeLinks[iBase + j];
      UWORD uwInternal = NAV_NONE;
      for (INDEX k = 0; k < auwStatic.Count(); k++) {
        if (auwStatic[k] == uwLink) {
          uwInternal = (UWORD)k;
          break;
        }
      }
      pcp->cp_auwVertices.Push(tnm.tnm_auwNodeVertices[iBase + j]);
      pcp->cp_auwExternalLinks.Push(uwLink);
      pcp->cp_auwInternalLinks.Push(uwInternal);
    }
    pcp->cp_uwSourceTriangle = auwStatic[i];
    pcp->cp_uwCreatedTriangle = auwStatic[i];
    nmci.nmci_cscpPolygons.Add(pcp);
  }
}

// Whether the polygon has an edge towards polygon iOther: a link the other
// way that relinking could not match would make a one-way link.
BOOL NamesBack(const SCutPolygon &cp, UWORD uwOther) {
  for (INDEX j = 0; j < cp.cp_auwInternalLinks.Count(); j++) {
    if (cp.cp_auwInternalLinks[j] == uwOther) return TRUE;
  }
  return FALSE;
}

// The live polygons become mesh triangles, linked to each other and to the
// triangles outside, which link back.
void Commit(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm) {
  CDynamicContainer<SCutPolygon, true> &cscp = nmci.nmci_cscpPolygons;
  for (INDEX i = 0; i < cscp.Count(); i++) {
    SCutPolygon &cp = *cscp[i];
    cp.cp_uwCreatedTriangle = NAV_NONE;
    if (cp.cp_bRemoved) continue;
    if (CODEGUARD_CHECK(cp.cp_auwVertices.Count() != 3)) continue;
    // 0xFFFF is no triangle: a full mesh takes no more.
    if (CODEGUARD_CHECK(tnm.tnm_auwFreedDynTriangles.Count() == 0 && tnm.GetTriangleCount() >= NAV_MAX_TRIANGLES)) {
      continue;
    }
    cp.cp_uwCreatedTriangle =
        tnm.AddTriangle(cp.cp_auwVertices[0], cp.cp_auwVertices[1], cp.cp_auwVertices[2], cp.cp_uwSourceTriangle);
    nmci.nmci_auwCreatedPlgs.Push(cp.cp_uwCreatedTriangle);
  }
  for (INDEX i = 0; i < cscp.Count(); i++) {
    const SCutPolygon &cp = *cscp[i];
    if (cp.cp_uwCreatedTriangle == NAV_NONE) continue;
    const INDEX iBase = (INDEX)cp.cp_uwCreatedTriangle * 3;
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwInternal = cp.cp_auwInternalLinks[j];
      UWORD uwLink = cp.cp_auwExternalLinks[j];
      if (uwInternal != NAV_NONE) {
        uwLink = NAV_NONE;
        if (!CODEGUARD_CHECK(uwInternal >= cscp.Count()) && !cscp[uwInternal]->cp_bRemoved &&
            NamesBack(*cscp[uwInternal], (UWORD)i)) {
          uwLink = cscp[uwInternal]->cp_uwCreatedTriangle;
        }
      }
      tnm.tnm_auwNodeLinks[iBase + j] = uwLink;
    }
  }
  // The triangles across the edges link back through the edge that runs the
  // other way.
  for (INDEX i = 0; i < cscp.Count(); i++) {
    const SCutPolygon &cp = *cscp[i];
    if (cp.cp_uwCreatedTriangle == NAV_NONE) continue;
    const INDEX iBase = (INDEX)cp.cp_uwCreatedTriangle * 3;
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwOther = tnm.tnm_auwNodeLinks[iBase + j];
      if (uwOther == NAV_NONE) continue;
      if (CODEGUARD_CHECK(!tnm.IsTriangleValid(uwOther))) {
        tnm.tnm_auwNodeLinks[iBase + j] = NAV_NONE;
        continue;
      }
      const UWORD uwV0 = cp.cp_auwVertices[j], uwV1 = cp.cp_auwVertices[(j + 1) % 3];
      const INDEX iOtherBase = (INDEX)uwOther * 3;
      for (INDEX k = 0; k < 3; k++) {
        if (tnm.tnm_auwNodeVertices[iOtherBase + k] == uwV1 && tnm.tnm_auwNodeVertices[iOtherBase + (k + 1) % 3] == uwV0) {
          tnm.tnm_auwNodeLinks[iOtherBase + k] = cp.cp_uwCreatedTriangle;
          break;
        }
      }
    }
  }
}

}  // namespace

void CNavMeshCutIsland::Cut(CTriangularNavMesh *ptnm) {
  if (CODEGUARD_CHECK(ptnm == nullptr || nmci_pnoiObstacleIsland == nullptr)) return;
  std::vector<Vector3f> avCorners;
  const CDynamicContainer<CNavObstacle> &cno = nmci_pnoiObstacleIsland->noi_cnoObstacles;
  for (INDEX i = 0; i < cno.Count(); i++) {
    if (cno[i] == nullptr) continue;
    Vector3f av[4];
    cno[i]->GetFootprint(av);
    avCorners.insert(avCorners.end(), av, av + 4);
  }
  CutFootprints(ptnm, (const Vector3f(*)[4])avCorners.data(), (INDEX)avCorners.size() / 4);
}

void CNavMeshCutIsland::CutFootprints(CTriangularNavMesh *ptnm, const Vector3f (*pavFootprints)[4], INDEX ctFootprints) {
  if (CODEGUARD_CHECK(ptnm == nullptr || (ctFootprints > 0 && pavFootprints == nullptr))) return;
  // An island is cut at most once before it is uncut.
  if (CODEGUARD_CHECK(nmci_auwCreatedPlgs.Count() > 0 || nmci_auwCreatedVertices.Count() > 0)) return;
  nmci_ptnmMesh = ptnm;
  CTriangularNavMesh &tnm = *ptnm;
  nmci_cscpPolygons.DeleteAll();
  CollectPolygons(*this, tnm);

  for (INDEX iFootprint = 0; iFootprint < ctFootprints; iFootprint++) {
    const INDEX ctAtTurn = nmci_cscpPolygons.Count();
    for (INDEX iPolygon = 0; iPolygon < ctAtTurn; iPolygon++) {
      navCutSubtractFootprint(*this, tnm, iPolygon, pavFootprints[iFootprint]);
    }
    navCutRelink(*this, tnm, ctAtTurn, TRUE);
  }
  navCutTriangulatePolygons(*this, tnm);

  for (INDEX i = 0; i < nmci_auwStaticTriangles.Count(); i++) {
    const UWORD uwTriangle = nmci_auwStaticTriangles[i];
    if (uwTriangle < tnm.tnm_abTrianglesUsed.Count()) tnm.tnm_abTrianglesUsed.Set(uwTriangle, FALSE);
  }
  Commit(*this, tnm);
  nmci_cscpPolygons.DeleteAll();
}
