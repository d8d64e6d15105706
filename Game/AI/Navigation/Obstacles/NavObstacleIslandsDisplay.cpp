// The obstacle islands in the debugging view: the static triangles each
// island holds and the boxes of its obstacles, one colour per island.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Numeric/Random.h"

// The island's colour, drawn from a generator of its own seeded with the
// island's index: the same island keeps its colour, and the game's shared
// random sequence is not disturbed by drawing.
static COLOR IslandColor(INDEX iIsland) {
  SRandomState rs = {(ULONG)iIsland, (ULONG)iIsland};
  return (COLOR)mthRandomStepOf(rs) | 0xFF000000UL;
}

static void Label(CDebugObject *pdo, const CString &strText, COLOR col) {
  pdo->do_strText = strText;
  pdo->do_colLabel = col;
  pdo->do_bDrawLabel = TRUE;
}

void CNavigationDomain::DrawIslands(void) const {
  const IDENT idCategory = dbg_idNavMeshObstacleIslands;
  if (!dbgIsCategoryActive(idCategory) || nd_ptnmTriNavMesh == nullptr) return;
  const CTriangularNavMesh &tnm = *nd_ptnmTriNavMesh;
  const CMetaHandle mh(const_cast<CNavigationDomain *>(this), mdGetDataType());
  // Islands come and go: last step's labels must not stay behind.
  dbgRemoveDebugObjects(mh, IDENT(), idCategory);

  INDEX ctLabelled = 0;
  const INDEX ctStatic = std::min(tnm.tnm_ctStaticTriangles, tnm.tnm_apnoiTrianglesIslands.Count());
  for (INDEX iTriangle = 0; iTriangle < ctStatic; iTriangle++) {
    const CNavObstacleIsland *pnoi = tnm.tnm_apnoiTrianglesIslands[iTriangle];
    if (pnoi == nullptr || !tnm.IsTriangleValid(iTriangle)) continue;
    const INDEX iIsland = nd_cnoiObstacleIslands.IndexOf(pnoi);
    const COLOR col = IslandColor(iIsland);
    CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mh, IDENT(), idCategory, CString::PrintF("P%1", iTriangle),
                                                 tnm.GetTriangleCentroid((UWORD)iTriangle));
    pdvp->dvp_col = col;
    Label(pdvp, CString::PrintF("P%1=%2", iTriangle, iIsland), col);
    for (INDEX iEdge = 0; iEdge < 3; iEdge++) {
      const Vector3f &v0 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iTriangle * 3 + iEdge]];
      const Vector3f &v1 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iTriangle * 3 + (iEdge + 1) % 3]];
      CDebugViewPointVector *pdvv = dbgAddDebugVector(mh, idCategory, CString::PrintF("P%1E%2", iTriangle, iEdge),
                                                      v0, v1 - v0, col, 0.015f);
      Label(pdvv, CString::FromInt(iEdge), col);
    }
    ctLabelled++;
  }
  dbgGetDebugString(mh, idCategory, "Nav mesh islands", CString::FromInt(ctLabelled));

  INDEX ctBoxes = 0;
  for (INDEX iIsland = 0; iIsland < nd_cnoiObstacleIslands.Count(); iIsland++) {
    const CNavObstacleIsland &noi = *nd_cnoiObstacleIslands[iIsland];
    const COLOR col = IslandColor(iIsland);
    for (INDEX iObstacle = 0; iObstacle < noi.noi_cnoObstacles.Count(); iObstacle++) {
      const CNavObstacle &no = *noi.noi_cnoObstacles[iObstacle];
      const CString strName = CString::PrintF("I%1O%2", iIsland, iObstacle);
      CDebugViewBoundingBox *pdvb = dbgSetDebugViewBox(mh, IDENT(), idCategory, strName, no.as_qvAbsPlacement.q,
                                                       no.as_qvAbsPlacement.v, no.GetLocalBox(), col);
      Label(pdvb, strName, col);
      ctBoxes++;
    }
  }
  dbgGetDebugString(mh, idCategory, "Nav obstacles islands", CString::FromInt(ctBoxes));
}
