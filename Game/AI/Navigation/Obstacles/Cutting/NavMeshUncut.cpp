// Undoing a cut: the static triangles are switched on again, the outside
// triangles point back at them, and every triangle and vertex the cut made
// goes onto the mesh's free stacks for the next cut.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Log/CodeGuard.h"

void CNavMeshCutIsland::Uncut(CTriangularNavMesh *ptnm) {
  if (CODEGUARD_CHECK(ptnm == nullptr)) return;
  nmci_ptnmMesh = ptnm;
  CTriangularNavMesh &tnm = *ptnm;
  for (INDEX i = 0; i < nmci_auwStaticTriangles.Count(); i++) {
    const UWORD uwTriangle = nmci_auwStaticTriangles[i];
    if (uwTriangle < tnm.tnm_abTrianglesUsed.Count()) tnm.tnm_abTrianglesUsed.Set(uwTriangle);
  }
  for (INDEX i = 0; i < nmci_auwCreatedPlgs.Count(); i++) {
    const UWORD uwTriangle = nmci_auwCreatedPlgs[i];
    // Only dynamic triangles go on the free stack: a damaged list naming a
    // static one would hand it out to the next cut.
    if (CODEGUARD_CHECK(!tnm.IsTriangleValid(uwTriangle) || uwTriangle >= tnm.tnm_auwSrcTriangles.Count() ||
                        uwTriangle < tnm.tnm_ctStaticTriangles)) {
      continue;
    }
    if (uwTriangle < tnm.tnm_abTrianglesUsed.Count()) tnm.tnm_abTrianglesUsed.Set(uwTriangle, FALSE);
    tnm.tnm_auwFreedDynTriangles.Push(uwTriangle);
  }
  for (INDEX i = 0; i < nmci_auwCreatedPlgs.Count(); i++) {
    const UWORD uwTriangle = nmci_auwCreatedPlgs[i];
    if (!tnm.IsTriangleValid(uwTriangle) || uwTriangle >= tnm.tnm_auwSrcTriangles.Count() ||
        uwTriangle < tnm.tnm_ctStaticTriangles) {
      continue;
    }
    const UWORD uwSource = tnm.tnm_auwSrcTriangles[uwTriangle];
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwOther = tnm.tnm_auwNodeLinks[(INDEX)uwTriangle * 3 + j];
      if (uwOther == NAV_NONE || uwOther == uwTriangle) continue;
      if (CODEGUARD_CHECK(!tnm.IsTriangleValid(uwOther))) continue;
      for (INDEX k = 0; k < 3; k++) {
        UWORD &uwBack = tnm.tnm_auwNodeLinks[(INDEX)uwOther * 3 + k];
        if (uwBack == uwTriangle) uwBack = uwSource;
      }
    }
  }
  for (INDEX i = 0; i < nmci_auwCreatedVertices.Count(); i++) {
    const UWORD uwVertex = nmci_auwCreatedVertices[i];
    if (CODEGUARD_CHECK(uwVertex >= tnm.tnm_avVertices.Count() || uwVertex < tnm.tnm_ctStaticVertices)) continue;
    if (uwVertex < tnm.tnm_abVerticesUsed.Count()) tnm.tnm_abVerticesUsed.Set(uwVertex, FALSE);
    tnm.tnm_auwFreedDynVertices.Push(uwVertex);
  }
  nmci_auwCreatedPlgs.PopAll();
  nmci_auwCreatedVertices.PopAll();
}
