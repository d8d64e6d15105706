// Relinking the working polygons after they were split: an edge that names
// a polygon which has been replaced finds the replacement that runs along
// it the other way.

#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Engine/Base/Log/CodeGuard.h"

BOOL CNavMeshCutIsland::IsDerivedFrom(INDEX iPolygon, INDEX iCandidate) const {
  if (CODEGUARD_CHECK(iCandidate < 0 || iCandidate >= nmci_cscpPolygons.Count())) return FALSE;
  const SCutPolygon *pcp = nmci_cscpPolygons[iCandidate];
  for (INDEX i = 0; i < pcp->cp_auwDerived.Count(); i++) {
    if (pcp->cp_auwDerived[i] == iPolygon) return TRUE;
  }
  return FALSE;
}

namespace {

// Close enough to be one vertex: 1e-6 apart.
const FLOAT NAV_SNAP_DISTANCE2 = 1e-12f;

// Within the distance, in space or (bPlan) in x/z only.
BOOL Near(const CTriangularNavMesh &tnm, UWORD uwA, UWORD uwB, BOOL bPlan, FLOAT fDistance2) {
  if (uwA == uwB) return TRUE;
  const Vector3f *pvA = navCutVertex(tnm, uwA), *pvB = navCutVertex(tnm, uwB);
  if (pvA == nullptr || pvB == nullptr) return FALSE;
  const Vector3f v = *pvA - *pvB;
  return v.x * v.x + (bPlan ? 0.0f : v.y * v.y) + v.z * v.z <= fDistance2;
}

// Links edge iEdge of polygon iPolygon with an edge of the candidate that
// names it (or a polygon it was derived from) and runs between the same two
// vertices the other way.
BOOL Match(CNavMeshCutIsland &nmci, const CTriangularNavMesh &tnm, INDEX iPolygon, INDEX iEdge, INDEX iCandidate,
           BOOL bSnap) {
  SCutPolygon &cp = *nmci.nmci_cscpPolygons[iPolygon];
  SCutPolygon &cpCand = *nmci.nmci_cscpPolygons[iCandidate];
  const INDEX ct = cp.cp_auwVertices.Count(), ctCand = cpCand.cp_auwVertices.Count();
  const UWORD uwV0 = cp.cp_auwVertices[iEdge], uwV1 = cp.cp_auwVertices[(iEdge + 1) % ct];
  for (INDEX j = 0; j < ctCand; j++) {
    const UWORD uwLink = cpCand.cp_auwInternalLinks[j];
    if (uwLink == NAV_NONE || uwLink >= nmci.nmci_cscpPolygons.Count()) continue;
    if (uwLink != iPolygon && !nmci.IsDerivedFrom(iPolygon, uwLink)) continue;
    UWORD &uwC0 = cpCand.cp_auwVertices[j];
    UWORD &uwC1 = cpCand.cp_auwVertices[(j + 1) % ctCand];
    if (bSnap) {
      if (Near(tnm, uwC0, uwV1, FALSE, NAV_SNAP_DISTANCE2)) uwC0 = uwV1;
      if (Near(tnm, uwC1, uwV0, FALSE, NAV_SNAP_DISTANCE2)) uwC1 = uwV0;
    }
    // Across a step the two copies of an edge have their own vertices at
    // other heights: they still meet in x/z and stay linked.
    const FLOAT fPlan2 = bSnap ? NAV_SNAP_DISTANCE2 : 0.0f;
    if (!Near(tnm, uwC0, uwV1, TRUE, fPlan2) || !Near(tnm, uwC1, uwV0, TRUE, fPlan2)) continue;
    cp.cp_auwInternalLinks[iEdge] = (UWORD)iCandidate;
    cp.cp_auwExternalLinks[iEdge] = NAV_NONE;
    cpCand.cp_auwInternalLinks[j] = (UWORD)iPolygon;
    cpCand.cp_auwExternalLinks[j] = NAV_NONE;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void navCutRelink(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iFirst, BOOL bSnap) {
  CDynamicContainer<SCutPolygon, true> &cscp = nmci.nmci_cscpPolygons;
  for (INDEX iPolygon = iFirst < 0 ? 0 : iFirst; iPolygon < cscp.Count(); iPolygon++) {
    SCutPolygon &cp = *cscp[iPolygon];
    if (cp.cp_bRemoved) continue;
    for (INDEX iEdge = 0; iEdge < cp.cp_auwVertices.Count(); iEdge++) {
      const UWORD uwLink = cp.cp_auwInternalLinks[iEdge];
      if (uwLink == NAV_NONE || uwLink >= iPolygon) continue;
      const SCutPolygon &cpLinked = *cscp[uwLink];
      if (cpLinked.cp_auwDerived.Count() == 0) {
        Match(nmci, tnm, iPolygon, iEdge, uwLink, bSnap);
        continue;
      }
      for (INDEX i = 0; i < cpLinked.cp_auwDerived.Count(); i++) {
        const UWORD uwCandidate = cpLinked.cp_auwDerived[i];
        if (CODEGUARD_CHECK(uwCandidate >= cscp.Count())) break;
        if (Match(nmci, tnm, iPolygon, iEdge, uwCandidate, bSnap)) break;
      }
    }
  }
}
