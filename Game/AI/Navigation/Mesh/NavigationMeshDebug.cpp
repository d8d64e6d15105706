// The navigation mesh's labels in the debugging view.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"

namespace {

// One colour for each kind of label. The links take a single colour, so static and dynamic ones
// differ only by their category.
#define NAV_DEBUG_VERTEX_COLOR 0xFFBFBFFFUL
#define NAV_DEBUG_STATIC_TRIANGLE_COLOR 0xFFBFFFBFUL
#define NAV_DEBUG_DYNAMIC_TRIANGLE_COLOR 0xFF7FFF7FUL
#define NAV_DEBUG_LINK_COLOR 0xFFFFFFBFUL
#define NAV_DEBUG_LABEL_BACKGROUND 0x80FFFFFFUL

// A labelled point of the mesh. The mesh's labels were all removed before,
// so each is listed without a search: a large mesh stays linear.
void AddLabel(const CMetaHandle &mh, IDENT idCategory, const CString &strText, const Vector3f &vPoint, COLOR col) {
  // The new object is handed over to the debug list and is not deleted here. It goes when
  // WriteDebugLabels() removes everything its owner handle has listed.
  CDebugViewPoint *pdvp = new CDebugViewPoint;
  pdvp->do_mhOwner = mh;
  pdvp->do_idCategory = idCategory;
  pdvp->do_strName = strText;
  pdvp->do_strText = strText;
  pdvp->do_colLabel = col;
  pdvp->do_colBackground = NAV_DEBUG_LABEL_BACKGROUND;
  pdvp->do_bDrawLabel = TRUE;
  pdvp->dvp_vPoint = vPoint;
  pdvp->dvp_col = col;
  dbgAddDebugObject(pdvp);
}

}  // namespace

// Builds all labels anew on each call. Nothing is updated in place, so a label whose vertex or
// triangle has been freed since the last call does not linger.
void CTriangularNavMesh::WriteDebugLabels(void) const {
  const CMetaHandle mh(const_cast<CTriangularNavMesh *>(this), mdGetDataType());
  // Comes before the check below, so that a call made after debugging was disallowed still takes
  // the old labels away.
  dbgRemoveDebugObjects(mh, IDENT(), IDENT());
  if (!dbgIsDebuggingAllowed()) return;
  const BOOL bStaticVertices = dbgIsCategoryActive(dbg_idNavMeshStaticVertices);
  const BOOL bDynamicVertices = dbgIsCategoryActive(dbg_idNavMeshDynamicVertices);
  const BOOL bStaticTriangles = dbgIsCategoryActive(dbg_idNavMeshStaticTriangles);
  const BOOL bDynamicTriangles = dbgIsCategoryActive(dbg_idNavMeshDynamicTriangles);
  const BOOL bStaticNeighbors = dbgIsCategoryActive(dbg_idNavMeshStaticNeighbors);
  const BOOL bDynamicNeighbors = dbgIsCategoryActive(dbg_idNavMeshDynamicNeighbors);

  if (bStaticVertices || bDynamicVertices) {
    INDEX ctUsed = 0;
    for (INDEX i = 0; i < GetVertexCount(); i++) {
      // A mesh without use bits has all of its vertices in use.
      if (i < tnm_abVerticesUsed.Count() && !tnm_abVerticesUsed.IsSet(i)) continue;
      // Counted before the category test: the total covers static and dynamic vertices in use,
      // even when only one kind is labelled.
      ctUsed++;
      // Static vertices fill the low indices and dynamic ones follow. With 100 static vertices,
      // index 99 is labelled "Vs99" and index 100 "Vd100".
      const BOOL bStatic = i < tnm_ctStaticVertices;
      if (bStatic ? !bStaticVertices : !bDynamicVertices) continue;
      AddLabel(mh, bStatic ? dbg_idNavMeshStaticVertices : dbg_idNavMeshDynamicVertices,
               CString::PrintF(bStatic ? "Vs%1" : "Vd%1", i), tnm_avVertices[i], NAV_DEBUG_VERTEX_COLOR);
    }
    // The total is written once, under the static category if that is on, else under the dynamic
    // one.
    dbgGetDebugString(mh, bStaticVertices ? dbg_idNavMeshStaticVertices : dbg_idNavMeshDynamicVertices,
                      "Nav mesh vertices", CString::PrintF("%1 (freed %2)", ctUsed, tnm_auwFreedDynVertices.Count()));
  }

  const BOOL bTriangles = bStaticTriangles || bDynamicTriangles;
  // The neighbour labels need the triangle loop too, so it is skipped only when all four
  // categories are off.
  if (!bTriangles && !bStaticNeighbors && !bDynamicNeighbors) return;
  INDEX ctUsed = 0;
  for (INDEX i = 0; i < GetTriangleCount(); i++) {
    // This also proves the three vertex indices and the three links to be in range, which the
    // unchecked array reads below rely on.
    if (!IsTriangleInUse(i)) continue;
    ctUsed++;
    const BOOL bStatic = i < tnm_ctStaticTriangles;
    if (bStatic ? bStaticTriangles : bDynamicTriangles) {
      AddLabel(mh, bStatic ? dbg_idNavMeshStaticTriangles : dbg_idNavMeshDynamicTriangles, CString::PrintF("P%1", i),
               GetTriangleCentroid((UWORD)i),
               bStatic ? NAV_DEBUG_STATIC_TRIANGLE_COLOR : NAV_DEBUG_DYNAMIC_TRIANGLE_COLOR);
    }
    // Skips only the link labels. The triangle has been counted and perhaps labelled by now.
    if (bStatic ? !bStaticNeighbors : !bDynamicNeighbors) continue;
    const INDEX iBase = i * 3;
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwNeighbour = tnm_auwNodeLinks[iBase + j];
      // The label names the source triangle of the neighbour, not the neighbour itself: for a
      // dynamic piece, the triangle it was made from. A link past the end of the source list shows
      // as -1.
      const INDEX iSource = uwNeighbour < tnm_auwSrcTriangles.Count() ? (INDEX)tnm_auwSrcTriangles[uwNeighbour] : -1;
      // Edge j runs from corner j to corner j + 1, and v2 is the corner opposite. The weights
      // 0.48, 0.48 and 0.04 add up to 1, which keeps the label in the triangle's plane. For
      // corners (0,0,0), (1,0,0) and (0,0,1), the label of edge 0 lands at (0.48, 0, 0.04).
      const Vector3f &v0 = tnm_avVertices[tnm_auwNodeVertices[iBase + j]];
      const Vector3f &v1 = tnm_avVertices[tnm_auwNodeVertices[iBase + (j + 1) % 3]];
      const Vector3f &v2 = tnm_avVertices[tnm_auwNodeVertices[iBase + (j + 2) % 3]];
      // Just inside the edge, so that the labels of both sides stay apart.
      AddLabel(mh, bStatic ? dbg_idNavMeshStaticNeighbors : dbg_idNavMeshDynamicNeighbors,
               CString::PrintF("P%1N%2=%3", i, j, iSource), (v0 + v1) * 0.48f + v2 * 0.04f, NAV_DEBUG_LINK_COLOR);
    }
  }
  if (bTriangles) {
    dbgGetDebugString(mh, bStaticTriangles ? dbg_idNavMeshStaticTriangles : dbg_idNavMeshDynamicTriangles,
                      "Nav mesh triangles",
                      CString::PrintF("%1 (freed %2)", ctUsed, tnm_auwFreedDynTriangles.Count()));
  }
}
