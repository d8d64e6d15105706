// Replacing the working polygons of more than three vertices by the
// triangles of their triangulation, linked to each other and to what the
// polygon edges were linked to.

#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void navCutTriangulatePolygons(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm) {
  CDynamicContainer<SCutPolygon, true> &cscp = nmci.nmci_cscpPolygons;
  const INDEX ctBefore = cscp.Count();
  CStaticStackArray<Vector3f> avPoints;
  CStaticStackArray<INDEX> aiTriangles;
  for (INDEX iPolygon = 0; iPolygon < ctBefore; iPolygon++) {
    if (cscp[iPolygon]->cp_bRemoved || cscp[iPolygon]->cp_auwVertices.Count() <= 3) continue;
    if (!navCutPolygonPoints(tnm, *cscp[iPolygon], avPoints)) continue;
    const INDEX ctPoints = avPoints.Count();
    aiTriangles.PopAll();
    navTriangulatePolygon(&avPoints[0], ctPoints, Vector3f(0, 1, 0), aiTriangles, FALSE);
    const INDEX ctTriangles = aiTriangles.Count() / 3;
    cscp[iPolygon]->cp_bRemoved = TRUE;
    const INDEX iFirstNew = cscp.Count();
    for (INDEX t = 0; t < ctTriangles; t++) {
      const SCutPolygon &cp = *cscp[iPolygon];
      SCutPolygon *pcpNew = memNewObject<SCutPolygon>();
      for (INDEX j = 0; j < 3; j++) {
        const INDEX iFrom = aiTriangles[t * 3 + j], iTo = aiTriangles[t * 3 + (j + 1) % 3];
        UWORD uwInternal = NAV_NONE, uwExternal = NAV_NONE;
        if (iTo == (iFrom + 1) % ctPoints) {
          // An edge of the polygon keeps its links.
          uwInternal = cp.cp_auwInternalLinks[iFrom];
          uwExternal = cp.cp_auwExternalLinks[iFrom];
        } else {
          // An edge between two of its triangles links to the other one.
          for (INDEX u = 0; u < ctTriangles && uwInternal == NAV_NONE; u++) {
            if (u == t) continue;
            for (INDEX k = 0; k < 3; k++) {
              if (aiTriangles[u * 3 + k] == iTo && aiTriangles[u * 3 + (k + 1) % 3] == iFrom) {
                uwInternal = (UWORD)(iFirstNew + u);
                break;
              }
            }
          }
        }
        pcpNew->cp_auwVertices.Push(cp.cp_auwVertices[iFrom]);
        pcpNew->cp_auwInternalLinks.Push(uwInternal);
        pcpNew->cp_auwExternalLinks.Push(uwExternal);
      }
      pcpNew->cp_uwSourceTriangle = cp.cp_uwSourceTriangle;
      const INDEX iNew = cscp.Add(pcpNew) - 1;
      cscp[iPolygon]->cp_auwDerived.Push((UWORD)iNew);
    }
  }
  navCutRelink(nmci, tnm, ctBefore, FALSE);
}
