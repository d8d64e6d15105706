// Splitting a polygon around a footprint that lies wholly inside it: two
// bridges from footprint corners to polygon vertices cut the ring with the
// hole into two simple polygons.

#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

FLOAT DotXZ(const Vector3f &vA, const Vector3f &vB) { return vA.x * vB.x + vA.z * vB.z; }

// Whether the vertex can bridge to the corner: it lies on the corner's side
// of both far footprint edges, and the bridge crosses no polygon edge that
// does not touch the vertex.
BOOL CanBridge(const Vector3f *avPoints, INDEX ctPoints, INDEX iVertex, const Vector3f avFootprint[4], INDEX iCorner) {
  const Vector3f &vCorner = avFootprint[iCorner];
  const Vector3f &vOpposite = avFootprint[(iCorner + 2) % 4];
  const Vector3f vToVertex = avPoints[iVertex] - vOpposite;
  if (DotXZ(avFootprint[(iCorner + 3) % 4] - vCorner, vToVertex) > 0.0f) return FALSE;
  if (DotXZ(avFootprint[(iCorner + 1) % 4] - vCorner, vToVertex) > 0.0f) return FALSE;
  for (INDEX i = 0; i < ctPoints; i++) {
    const INDEX iEnd = (i + 1) % ctPoints;
    if (i == iVertex || iEnd == iVertex) continue;
    if (navDoSegmentsMeet(vCorner, avPoints[iVertex], avPoints[i], avPoints[iEnd])) return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL navCutBridgeFootprint(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iPolygon,
                           const Vector3f avFootprint[4]) {
  if (CODEGUARD_CHECK(iPolygon < 0 || iPolygon >= nmci.nmci_cscpPolygons.Count())) return FALSE;
  CStaticStackArray<Vector3f> avPoints;
  if (!navCutPolygonPoints(tnm, *nmci.nmci_cscpPolygons[iPolygon], avPoints)) return FALSE;
  const INDEX ctPoints = avPoints.Count();
  if (ctPoints < 3) return FALSE;

  INDEX iCorner1 = -1, iVertex1 = -1, iCorner2 = -1, iVertex2 = -1;
  for (INDEX c = 0; c < 4 && iCorner2 < 0; c++) {
    for (INDEX v = 0; v < ctPoints; v++) {
      if (iCorner1 >= 0 && (c == iCorner1 || v == iVertex1)) continue;
      if (!CanBridge(&avPoints[0], ctPoints, v, avFootprint, c)) continue;
      if (iCorner1 < 0) {
        iCorner1 = c;
        iVertex1 = v;
        break;
      }
      if (navDoSegmentsMeet(avFootprint[iCorner1], avPoints[iVertex1], avFootprint[c], avPoints[v])) continue;
      iCorner2 = c;
      iVertex2 = v;
      break;
    }
  }
  if (iCorner2 < 0) return FALSE;

  const SCutPolygon &cp = *nmci.nmci_cscpPolygons[iPolygon];
  // The corners are new vertices shared by both halves.
  SCutOutlinePoint acopCorners[4];
  for (INDEX c = 0; c < 4; c++) {
    acopCorners[c].cop_vPoint = avFootprint[c];
    acopCorners[c].cop_vPoint.y = navCutPlaneHeight(tnm, cp.cp_uwSourceTriangle, avFootprint[c]);
  }
  const INDEX iFirstNew = nmci.nmci_cscpPolygons.Count();
  const INDEX aiVertexFrom[2] = {iVertex1, iVertex2}, aiVertexTo[2] = {iVertex2, iVertex1};
  const INDEX aiCornerFrom[2] = {iCorner2, iCorner1}, aiCornerTo[2] = {iCorner1, iCorner2};
  CStaticStackArray<SCutOutlinePoint> aacop[2];
  for (INDEX h = 0; h < 2; h++) {
    const UWORD uwOther = (UWORD)(iFirstNew + 1 - h);
    CStaticStackArray<SCutOutlinePoint> &acop = aacop[h];
    for (INDEX v = aiVertexFrom[h];; v = (v + 1) % ctPoints) {
      SCutOutlinePoint &cop = acop.Push();
      cop.cop_uwVertex = cp.cp_auwVertices[v];
      cop.cop_vPoint = avPoints[v];
      if (v == aiVertexTo[h]) {
        cop.cop_uwInternalLink = uwOther;  // the bridge to the corner
        break;
      }
      cop.cop_uwInternalLink = cp.cp_auwInternalLinks[v];
      cop.cop_uwExternalLink = cp.cp_auwExternalLinks[v];
    }
    for (INDEX c = aiCornerFrom[h];; c = (c + 1) % 4) {
      acop.Push(acopCorners[c]);
      if (c == aiCornerTo[h]) {
        acop[acop.Count() - 1].cop_uwInternalLink = uwOther;  // the bridge back
        break;
      }
    }
  }
  // Both halves share the corner vertices: the second takes the first's.
  nmci.nmci_cscpPolygons[iPolygon]->cp_bRemoved = TRUE;
  const INDEX iA = navCutAppendPolygon(nmci, tnm, iPolygon, aacop[0]);
  if (CODEGUARD_CHECK(iA < 0)) return TRUE;
  const SCutPolygon &cpA = *nmci.nmci_cscpPolygons[iA];
  for (INDEX i = 0; i < aacop[0].Count(); i++) {
    if (aacop[0][i].cop_uwVertex != NAV_NONE) continue;
    for (INDEX j = 0; j < aacop[1].Count(); j++) {
      const Vector3f &vA = aacop[0][i].cop_vPoint, &vB = aacop[1][j].cop_vPoint;
      if (aacop[1][j].cop_uwVertex == NAV_NONE && vA.x == vB.x && vA.y == vB.y && vA.z == vB.z) {
        aacop[1][j].cop_uwVertex = cpA.cp_auwVertices[i];
      }
    }
  }
  navCutAppendPolygon(nmci, tnm, iPolygon, aacop[1]);
  return TRUE;
}
