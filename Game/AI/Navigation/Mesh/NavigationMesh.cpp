/*
 * Sets up and empties the navigation mesh and decides, after a read, whether the stored arrays can
 * be used. mdPostRead is the centre: FindFault tests the arrays against each other, a bad mesh is
 * cleared, and a good one gets a usable grid, a static part and its obstacle cuts undone. The
 * order matters, because each step relies on what the one before has established. The tables at
 * the end name the members that take part in reflection.
 */
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CTriangularNavMesh::CTriangularNavMesh() {
  tnm_avVertices.SetAllocationStep(16);
  tnm_auwNodeVertices.SetAllocationStep(16);
  tnm_auwNodeLinks.SetAllocationStep(16);
  tnm_apnoiTrianglesIslands.SetAllocationStep(16);
  tnm_auwFreedDynTriangles.SetAllocationStep(16);
  tnm_auwFreedDynVertices.SetAllocationStep(16);
  tnm_auwSrcTriangles.SetAllocationStep(16);
  tnm_avStartingPositions.SetAllocationStep(16);
  // Only the object is made here; its levels and extent are set by a later reset, as in Clear or
  // FillGrid.
  tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
}

// The grid first; the cutter clears itself, then the arrays go.
CTriangularNavMesh::~CTriangularNavMesh() {
  obDeleteObject(tnm_pggGrid);
  tnm_pggGrid = nullptr;
}

CDataType *CTriangularNavMesh::mdGetDataType(void) const { return mdTypeOf<CTriangularNavMesh>(); }

void CTriangularNavMesh::Clear(void) {
  tnm_avVertices.PopAll();
  tnm_auwNodeVertices.PopAll();
  tnm_auwNodeLinks.PopAll();
  tnm_abVerticesUsed.Clear();
  tnm_abTrianglesUsed.Clear();
  tnm_ctStaticTriangles = 0;
  tnm_ctStaticVertices = 0;
  tnm_apnoiTrianglesIslands.PopAll();
  tnm_auwFreedDynTriangles.PopAll();
  tnm_auwFreedDynVertices.PopAll();
  tnm_auwSrcTriangles.PopAll();
  tnm_avStartingPositions.PopAll();
  // The cut islands hold triangle and vertex indices, which mean nothing once the arrays are
  // empty, so they go too.
  tnm_nmcCutter.Clear();
  if (tnm_pggGrid == nullptr) tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  // The grid is emptied but keeps its own levels and world size, so a later fill can use the same
  // layout.
  tnm_pggGrid->Reset(tnm_pggGrid->gg_iGridLevels, tnm_pggGrid->gg_fGridWorldSize, 0);
}

// Goes from sizes to contents and returns the first fault found. The length tests must come first:
// the link loop runs to the count of vertex indices, which stays inside the link list only once
// the two lengths are known to agree.
const char *CTriangularNavMesh::FindFault(void) const {
  const INDEX ctIndices = tnm_auwNodeVertices.Count();
  const INDEX ctTriangles = ctIndices / 3;
  const INDEX ctVertices = tnm_avVertices.Count();
  // Seven indices would give two triangles by division with one index left over; the remainder
  // shows the damage.
  if (ctIndices % 3 != 0) return "a vertex index list that is not three per triangle";
  if (tnm_auwNodeLinks.Count() != ctIndices) return "a link list that is not three per triangle";
  // An empty source list is accepted; the loop over it below then does nothing.
  if (tnm_auwSrcTriangles.Count() != 0 && tnm_auwSrcTriangles.Count() != ctTriangles) {
    return "a source triangle list that is not one per triangle";
  }
  for (INDEX i = 0; i < ctIndices; i++) {
    // Indices are unsigned 16-bit values, so an upper bound is enough.
    if (tnm_auwNodeVertices[i] >= ctVertices) return "a triangle vertex index beyond its vertex count";
  }
  for (INDEX i = 0; i < ctIndices; i++) {
    // NAV_NONE marks a boundary edge and has to pass before the range test. With 10 triangles, 9
    // and 0xFFFF are accepted and 10 is a fault.
    if (tnm_auwNodeLinks[i] != NAV_NONE && tnm_auwNodeLinks[i] >= ctTriangles) {
      return "a triangle link beyond its triangle count";
    }
  }
  for (INDEX i = 0; i < tnm_auwSrcTriangles.Count(); i++) {
    if (tnm_auwSrcTriangles[i] >= ctTriangles) return "a source triangle beyond its triangle count";
  }
  // These counts are signed, so values below zero are tested as well. A static part as large as
  // the whole mesh is allowed.
  if (tnm_ctStaticTriangles < 0 || tnm_ctStaticTriangles > ctTriangles || tnm_ctStaticVertices < 0 ||
      tnm_ctStaticVertices > ctVertices) {
    return "a static part larger than the mesh";
  }
  for (INDEX i = 0; i < tnm_auwFreedDynTriangles.Count(); i++) {
    // AddTriangle and AddVertex take their slot from the freed lists, so an index outside the
    // arrays here would later become a write outside them.
    if (tnm_auwFreedDynTriangles[i] >= ctTriangles) return "a freed triangle beyond its triangle count";
  }
  for (INDEX i = 0; i < tnm_auwFreedDynVertices.Count(); i++) {
    if (tnm_auwFreedDynVertices[i] >= ctVertices) return "a freed vertex beyond its vertex count";
  }
  return nullptr;
}

BOOL CTriangularNavMesh::IsGridOfTriangles(void) const {
  const INDEX ctTriangles = GetTriangleCount();
  // Entry t stands for triangle t, so entries past the last triangle must be dead, which a
  // sub-level of -1 marks. With 10 triangles and 16 entries, 10 to 15 must all be -1.
  for (INDEX i = ctTriangles; i < tnm_pggGrid->gg_aglEntries.Count(); i++) {
    if (tnm_pggGrid->gg_aglEntries[i].ge_iSubLevel != -1) return FALSE;
  }
  return TRUE;
}

void CTriangularNavMesh::mdPostRead(void) {
  // A read may leave the pointer null, and the steps below use the grid without testing it.
  if (tnm_pggGrid == nullptr) tnm_pggGrid = new (mdTypeOf<CGenericGrid2D>()) CGenericGrid2D;
  // Arrays that do not fit each other are never walked.
  if (const char *strFault = FindFault()) {
    Clear();
    conWarning("Navigation mesh has %1. Mesh is invalid and has been deleted.\n", strFault);
    return;
  }
  // Remembers whether the check had to reset the grid: a reset grid has lost its triangles and is
  // filled again below.
  const BOOL bGridReset = tnm_pggGrid->CheckAfterRead("CTriangularNavMesh::tnm_pggGrid");
  const INDEX ctTriangles = GetTriangleCount();
  // Triangle indices are 16-bit with 0xFFFF for none.
  if (ctTriangles > NAV_MAX_TRIANGLES) {
    Clear();
    conError("Navigation mesh has too many triangles. Mesh is invalid and has been deleted.\n");
    return;
  }
  if (ctTriangles > 0) {
    if (tnm_pggGrid->gg_agnNodes.Count() == 0) {
      // A grid without nodes is laid out with 12 levels over 4096; the other two refills keep the
      // levels and size the grid already has.
      FillGrid(12, 4096.0f);
    } else if (bGridReset) {
      FillGrid(tnm_pggGrid->gg_iGridLevels, tnm_pggGrid->gg_fGridWorldSize);
    } else if (!IsGridOfTriangles()) {
      conWarning("CTriangularNavMesh::mdPostRead(): The grid of CTriangularNavMesh::tnm_pggGrid does not match "
                 "its triangles and has been filled again.\n");
      FillGrid(tnm_pggGrid->gg_iGridLevels, tnm_pggGrid->gg_fGridWorldSize);
    }
  }
  // A mesh saved as a plain static mesh becomes static.
  if (GetVertexCount() > 0 && tnm_abVerticesUsed.Count() == 0 && tnm_auwFreedDynVertices.Count() == 0) MarkCurrentAsStatic();
  // A mesh saved while obstacle islands were cut out of it comes back
  // whole: the islands are not saved, and the obstacles register again
  // and are cut anew when a ray cast hits them.
  for (INDEX i = 0; i < tnm_nmcCutter.nmc_cnmciCutIslands.Count(); i++) {
    // Uncut works on this mesh, so it runs after the arrays have passed their tests and before the
    // cutter is cleared of its islands. Null entries are skipped.
    if (CNavMeshCutIsland *pnmci = tnm_nmcCutter.nmc_cnmciCutIslands[i]) pnmci->Uncut(this);
  }
  tnm_nmcCutter.Clear();
  // Only the pointers are dropped; the array keeps its length, one entry per static triangle.
  for (INDEX i = 0; i < tnm_apnoiTrianglesIslands.Count(); i++) tnm_apnoiTrianglesIslands[i] = nullptr;
}

static constexpr SDeclMember _admNavMeshCutIsland[] = {
  MD_MEMBER(CNavMeshCutIsland, nmci_pnoiObstacleIsland, mdByIndex(0)),
  MD_MEMBER(CNavMeshCutIsland, nmci_auwStaticTriangles, mdByIndex(1)),
  MD_MEMBER(CNavMeshCutIsland, nmci_auwCreatedVertices, mdByIndex(1)),
  MD_MEMBER(CNavMeshCutIsland, nmci_auwCreatedPlgs, mdByIndex(1)),
};
// MDF_OWNS marks the islands as belonging to the cutter's container, while an island's pointer to
// its obstacle above carries no such flag.
static constexpr SDeclMember _admNavMeshCutter[] = {
  MD_MEMBER(CNavMeshCutter, nmc_cnmciCutIslands, mdByIndex(2)).Flags(MDF_OWNS),
};
// The numbers refer to records in _adrNavigationMesh: 1 is an array of 16-bit indices, 3 one of
// positions, 4 one of island pointers and 5 the grid pointer.
static constexpr SDeclMember _admTriangularNavMesh[] = {
  MD_MEMBER(CTriangularNavMesh, tnm_avVertices, mdByIndex(3)),
  MD_MEMBER(CTriangularNavMesh, tnm_auwNodeVertices, mdByIndex(1)),
  MD_MEMBER(CTriangularNavMesh, tnm_auwNodeLinks, mdByIndex(1)),
  MD_MEMBER(CTriangularNavMesh, tnm_abVerticesUsed, "CBitArray"),
  MD_MEMBER(CTriangularNavMesh, tnm_abTrianglesUsed, "CBitArray"),
  MD_MEMBER(CTriangularNavMesh, tnm_ctStaticTriangles, "INDEX"),
  MD_MEMBER(CTriangularNavMesh, tnm_ctStaticVertices, "INDEX"),
  MD_MEMBER(CTriangularNavMesh, tnm_apnoiTrianglesIslands, mdByIndex(4)),
  MD_MEMBER(CTriangularNavMesh, tnm_auwFreedDynTriangles, mdByIndex(1)),
  MD_MEMBER(CTriangularNavMesh, tnm_auwFreedDynVertices, mdByIndex(1)),
  MD_MEMBER(CTriangularNavMesh, tnm_auwSrcTriangles, mdByIndex(1)),
  MD_MEMBER(CTriangularNavMesh, tnm_pggGrid, mdByIndex(5)).Flags(MDF_OWNS),
  MD_MEMBER(CTriangularNavMesh, tnm_avStartingPositions, mdByIndex(3)),
  MD_MEMBER(CTriangularNavMesh, tnm_nmcCutter, "CNavMeshCutter"),
};
// Number 7 is the method record of mdPostRead, which lets the reflection system find it by way of
// the type.
static constexpr SDeclTypeLink _adtlTriangularNavMeshMethods[] = {mdByIndex(7)};
// Links go by the number given in a record, not by its place in the list: mdPostRead carries 7
// though six records stand before it. Record 4 is itself built on record 0.
static constexpr SDeclRecord _adrNavigationMesh[] = {
  mdPointerType(0, "CNavObstacleIsland*", "CNavObstacleIsland"),
  mdStaticStackArrayType(1, "CStaticStackArray<UWORD>", "UWORD"),
  mdDynamicContainerType(2, "CDynamicContainer<CNavMeshCutIsland>", "CNavMeshCutIsland"),
  mdStaticStackArrayType(3, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(4, "CStaticStackArray<CNavObstacleIsland*>", mdByIndex(0)),
  mdPointerType(5, "CGenericGrid2D*", "CGenericGrid2D"),
  MD_METHOD(7, CTriangularNavMesh, mdPostRead, "void"),
  mdStruct<CNavMeshCutIsland>("CNavMeshCutIsland").Base("CObject").Members(_admNavMeshCutIsland),
  mdStruct<CNavMeshCutter>("CNavMeshCutter").Members(_admNavMeshCutter),
  mdStruct<CTriangularNavMesh>("CTriangularNavMesh").Base("CObject").Members(_admTriangularNavMesh)
    .Methods(_adtlTriangularNavMeshMethods),
};
MD_DECLARE_BLOCK("Engine", "Navigation/NavigationMesh", _adrNavigationMesh);
