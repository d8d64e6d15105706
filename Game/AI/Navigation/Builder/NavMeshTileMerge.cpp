// Compaction, merging of two tiles along a seam, and links.
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>
#include <limits>

// Works in two passes. The first gives each kept vertex, edge and triangle its new number in a
// table where -1 means dropped; the second moves the records over and rewrites the indices between
// them. With triangle 0 removed and triangle 1 = (7, 2, 5), triangle 1 becomes 0 and vertices 7,
// 2, 5 become 0, 1, 2.
void CNavMeshTile::Compact(BOOL bKeepBorder) {
  const size_t ctOldVertices = nt_anv.size(), ctOldEdges = nt_ane.size();
  const INDEX ctOldTriangles = GetTriangleCount();
  std::vector<INDEX> aiNewVertex(ctOldVertices, -1), aiNewEdge(ctOldEdges, -1), aiNewTriangle((size_t)ctOldTriangles, -1);
  std::vector<INDEX> aiOrder;
  aiOrder.reserve(ctOldVertices);
  INDEX ctTriangles = 0;
  for (INDEX t = 0; t < ctOldTriangles; t++) {
    if (IsTriangleRemoved(t)) continue;
    aiNewTriangle[(size_t)t] = ctTriangles++;
    for (INDEX c = 0; c < 3; c++) {
      const INDEX v = nt_aiTriangles[(size_t)t * 3 + (size_t)c];
      if (aiNewVertex[(size_t)v] < 0) {
        aiNewVertex[(size_t)v] = (INDEX)aiOrder.size();
        aiOrder.push_back(v);
      }
    }
  }
  // Alive vertices on the border stay for the seam of a later merge.
  for (size_t v = 0; v < ctOldVertices; v++) {
    const SNavTileVertex &nv = nt_anv[v];
    if (bKeepBorder && aiNewVertex[v] < 0 && (nv.ntv_ulFlags & NTV_ALIVE) && IsOnTileBorder(nv)) {
      aiNewVertex[v] = (INDEX)aiOrder.size();
      aiOrder.push_back((INDEX)v);
    }
  }
  INDEX ctEdges = 0;
  for (size_t e = 0; e < ctOldEdges; e++) {
    const SNavTileEdge &ne = nt_ane[e];
    if (ne.nte_bRemoved || ne.nte_aiTriangles.Count() == 0) continue;
    // An edge must not outlive either of its ends, or the rewrite below would give it vertex -1.
    if (aiNewVertex[(size_t)ne.nte_aiVertices[0]] < 0 || aiNewVertex[(size_t)ne.nte_aiVertices[1]] < 0) continue;
    aiNewEdge[e] = ctEdges++;
  }

  std::vector<SNavTileVertex> anv;
  anv.reserve(aiOrder.size());
  for (const INDEX v : aiOrder) {
    SNavTileVertex &nv = anv.emplace_back(std::move(nt_anv[(size_t)v]));
    CNavIndexList<6> &ai = nv.ntv_aiEdges;
    // Backwards, so that RemoveAt does not disturb entries still to be visited.
    for (INDEX i = ai.Count() - 1; i >= 0; i--) {
      if (aiNewEdge[(size_t)ai[i]] < 0) {
        ai.RemoveAt(i);
      } else {
        ai[i] = aiNewEdge[(size_t)ai[i]];
      }
    }
  }
  std::vector<SNavTileEdge> ane;
  ane.reserve((size_t)ctEdges);
  for (size_t e = 0; e < ctOldEdges; e++) {
    if (aiNewEdge[e] < 0) continue;
    SNavTileEdge &ne = ane.emplace_back(std::move(nt_ane[e]));
    for (INDEX k = 0; k < 2; k++) ne.nte_aiVertices[k] = aiNewVertex[(size_t)ne.nte_aiVertices[k]];
    // Edges get new numbers here, so a place in an earlier heap no longer holds.
    ne.nte_iHeapPlace = -1;
    CNavIndexList<2> &ai = ne.nte_aiTriangles;
    for (INDEX i = ai.Count() - 1; i >= 0; i--) {
      if (aiNewTriangle[(size_t)ai[i]] < 0) {
        ai.RemoveAt(i);
      } else {
        ai[i] = aiNewTriangle[(size_t)ai[i]];
      }
    }
  }
  std::vector<INDEX> aiTriangles;
  aiTriangles.reserve((size_t)ctTriangles * 3);
  for (INDEX t = 0; t < ctOldTriangles; t++) {
    if (aiNewTriangle[(size_t)t] < 0) continue;
    for (INDEX c = 0; c < 3; c++) aiTriangles.push_back(aiNewVertex[(size_t)nt_aiTriangles[(size_t)t * 3 + (size_t)c]]);
  }
  nt_anv.swap(anv);
  nt_ane.swap(ane);
  nt_aiTriangles.swap(aiTriangles);
  // Links hold old triangle numbers; ComputeLinks has to fill them again.
  nt_aiLinks.clear();
}

namespace {

// Puts the vertex into its seam cell, the highest first; past the last
// level it is left out.
void InsertIntoSeam(std::vector<INDEX> &aiSeam, const std::vector<SNavTileVertex> &anv, size_t iCell,
                    size_t ctLevelStride, INDEX ctLevels, INDEX iVertex) {
  const FLOAT fHeight = anv[(size_t)iVertex].ntv_afPos[2];
  INDEX l = 0;
  // Only an empty level or a lower vertex stops the walk, so equal heights keep their order of
  // arrival. With four levels holding 9, 7, 5, 3, a 6 stops at level 2 and the shift gives 9, 7,
  // 6, 5; the 3 drops out of the map, though not out of the mesh.
  while (l < ctLevels) {
    const INDEX iKept = aiSeam[iCell + ctLevelStride * (size_t)l];
    if (iKept < 0 || anv[(size_t)iKept].ntv_afPos[2] < fHeight) break;
    l++;
  }
  if (l >= ctLevels) return;
  for (INDEX k = ctLevels - 1; k > l; k--) aiSeam[iCell + ctLevelStride * (size_t)k] = aiSeam[iCell + ctLevelStride * (size_t)(k - 1)];
  aiSeam[iCell + ctLevelStride * (size_t)l] = iVertex;
}

}  // namespace

// Appends B's arrays behind A's and shifts B's indices by A's old counts: with 100 vertices in A,
// B's vertex 5 becomes 105. The facing border vertices are then sorted into the seam map and the
// gap is triangulated. B has to begin at the cell right after A's last one along the axis, and
// ComputeLinks has to run after the last merge.
BOOL CNavMeshTile::Merge(CNavMeshTile &ntB, ENavMergeAxis eAxis) {
  // A third of the range, because each triangle takes three entries in nt_aiTriangles. The test
  // comes before the first change, so a refused merge leaves both tiles as they were.
  const size_t ctMax = (size_t)std::numeric_limits<INDEX>::max() / 3;
  if (nt_anv.size() + ntB.nt_anv.size() > ctMax || nt_ane.size() + ntB.nt_ane.size() > ctMax ||
      (size_t)GetTriangleCount() + (size_t)ntB.GetTriangleCount() > ctMax ||
      (size_t)nt_ctSizeX + (size_t)ntB.nt_ctSizeX > ctMax || (size_t)nt_ctSizeZ + (size_t)ntB.nt_ctSizeZ > ctMax) {
    return FALSE;
  }
  nt_eMergeAxis = eAxis;
  nt_ctVerticesBefore = (INDEX)nt_anv.size();
  nt_ctEdgesBefore = (INDEX)nt_ane.size();
  nt_ctTrianglesBefore = GetTriangleCount();
  const INDEX ctV = nt_ctVerticesBefore, ctE = nt_ctEdgesBefore, ctT = nt_ctTrianglesBefore;
  nt_anv.reserve(nt_anv.size() + ntB.nt_anv.size());
  for (SNavTileVertex &nvB : ntB.nt_anv) {
    SNavTileVertex &nv = nt_anv.emplace_back(std::move(nvB));
    for (INDEX i = 0; i < nv.ntv_aiEdges.Count(); i++) nv.ntv_aiEdges[i] += ctE;
  }
  nt_ane.reserve(nt_ane.size() + ntB.nt_ane.size());
  for (SNavTileEdge &neB : ntB.nt_ane) {
    SNavTileEdge &ne = nt_ane.emplace_back(std::move(neB));
    ne.nte_aiVertices[0] += ctV;
    ne.nte_aiVertices[1] += ctV;
    ne.nte_iHeapPlace = -1;
    for (INDEX i = 0; i < ne.nte_aiTriangles.Count(); i++) ne.nte_aiTriangles[i] += ctT;
  }
  nt_aiTriangles.reserve(nt_aiTriangles.size() + ntB.nt_aiTriangles.size());
  // A removed triangle has to stay -1; shifted by 100 it would read 99 and count as live.
  for (const INDEX i : ntB.nt_aiTriangles) nt_aiTriangles.push_back(i < 0 ? -1 : i + ctV);

  // The seam: A's last column (row) and B's first.
  const INDEX ctLevels = nt_ctLevels;
  nt_ctSeamX = eAxis == NMA_X ? 2 : nt_ctSizeX;
  nt_ctSeamZ = eAxis == NMA_X ? nt_ctSizeZ : 2;
  const size_t ctLevelStride = (size_t)nt_ctSeamX * (size_t)nt_ctSeamZ;
  nt_aiSeamMap.assign(ctLevelStride * (size_t)ctLevels, -1);
  // Taken before the tile's size grows below. With origin 0 and size 64 this is 63, so A's
  // vertices at 63 go to side 0 and B's at 64 to side 1.
  const INDEX iLastA = eAxis == NMA_X ? std::lround(nt_fOriginX) + nt_ctSizeX - 1 : std::lround(nt_fOriginZ) + nt_ctSizeZ - 1;
  for (size_t v = 0; v < nt_anv.size(); v++) {
    const SNavTileVertex &nv = nt_anv[v];
    if (!(nv.ntv_ulFlags & NTV_ALIVE)) continue;
    const INDEX x = std::lround(nv.ntv_afPos[0]), z = std::lround(nv.ntv_afPos[1]);
    const INDEX iAlong = eAxis == NMA_X ? x : z;
    const INDEX iSide = (INDEX)v < ctV ? 0 : 1;
    if (iAlong != iLastA + iSide) continue;
    const INDEX sx = eAxis == NMA_X ? iSide : x - std::lround(nt_fOriginX);
    const INDEX sz = eAxis == NMA_X ? z - std::lround(nt_fOriginZ) : iSide;
    // Places along the seam count from A's origin; vertices of B beyond A's extent are left out.
    if (sx < 0 || sx >= nt_ctSeamX || sz < 0 || sz >= nt_ctSeamZ) continue;
    InsertIntoSeam(nt_aiSeamMap, nt_anv, (size_t)sx + (size_t)nt_ctSeamX * (size_t)sz, ctLevelStride, ctLevels,
                   (INDEX)v);
  }
  if (eAxis == NMA_X) {
    nt_ctSizeX += ntB.nt_ctSizeX;
  } else {
    nt_ctSizeZ += ntB.nt_ctSizeZ;
  }
  nt_bEmpty = nt_bEmpty && ntB.nt_bEmpty;
  nt_bManifold = nt_bManifold && ntB.nt_bManifold;
  // B's arrays were moved into this tile; it keeps nothing.
  ntB.nt_anv.clear();
  ntB.nt_ane.clear();
  ntB.nt_aiTriangles.clear();
  ntB.nt_aiLinks.clear();
  ntB.nt_anv.shrink_to_fit();
  ntB.nt_ane.shrink_to_fit();
  ntB.nt_aiTriangles.shrink_to_fit();

  const auto Cell = [&](INDEX sx, INDEX sz) { return (size_t)sx + (size_t)nt_ctSeamX * (size_t)sz; };
  if (eAxis == NMA_X) {
    for (INDEX z = 1; z < nt_ctSeamZ; z++) {
      // Level 0 places in the corner order TriangulateCell expects; the stride leads to the deeper
      // levels. The seam is two cells wide here, so z = 1 gives 1, 0, 2, 3.
      const size_t aiCorner[4] = {Cell(1, z - 1), Cell(0, z - 1), Cell(0, z), Cell(1, z)};
      TriangulateCell(nt_aiSeamMap.data(), aiCorner, ctLevelStride, ctLevels);
    }
  } else {
    for (INDEX x = 1; x < nt_ctSeamX; x++) {
      const size_t aiCorner[4] = {Cell(x, 0), Cell(x - 1, 0), Cell(x - 1, 1), Cell(x, 1)};
      TriangulateCell(nt_aiSeamMap.data(), aiCorner, ctLevelStride, ctLevels);
    }
  }
  // Has to follow the stitching: a seam edge that had one triangle may now have two and no longer
  // be a boundary.
  ClassifyVertices();
  AddBoundaryPlanes(nt_aiSeamMap);
  std::vector<INDEX>().swap(nt_aiSeamMap);
  return TRUE;
}

// Slot j of a triangle stands for the edge from corner j to the next, wrapping after 2. If
// triangles 4 and 9 share edge (12, 7) and triangle 4 is (7, 30, 12), the match is at j = 2 and
// entry 14 gets 9. Edges without exactly two triangles leave their slots at -1.
void CNavMeshTile::ComputeLinks(void) {
  nt_aiLinks.assign(nt_aiTriangles.size(), -1);
  for (const SNavTileEdge &ne : nt_ane) {
    if (ne.nte_bRemoved || ne.nte_aiTriangles.Count() != 2) continue;
    const INDEX at[2] = {ne.nte_aiTriangles[0], ne.nte_aiTriangles[1]};
    for (INDEX k = 0; k < 2; k++) {
      const INDEX t = at[k];
      if (IsTriangleRemoved(t)) continue;
      for (INDEX j = 0; j < 3; j++) {
        const INDEX v0 = nt_aiTriangles[(size_t)t * 3 + (size_t)j], v1 = nt_aiTriangles[(size_t)t * 3 + (size_t)((j + 1) % 3)];
        if ((v0 == ne.nte_aiVertices[0] && v1 == ne.nte_aiVertices[1]) ||
            (v0 == ne.nte_aiVertices[1] && v1 == ne.nte_aiVertices[0])) {
          nt_aiLinks[(size_t)t * 3 + (size_t)j] = at[1 - k];
        }
      }
    }
  }
}
