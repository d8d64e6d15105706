/*
 * Builds a world's navigation mesh from tiles laid over the ground extent of its model hulls. Run
 * finds the extent, then fills, builds and simplifies one tile after another. It merges each row
 * into its first tile and those first tiles into tile 0, which is then output to the mesh.
 * Failures are only logged, as Run returns nothing.
 */
#include "Game/AI/Navigation/Builder/NavMeshBuilder.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Game/AI/Navigation/Builder/NavMeshSimplifier.h"
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Game/AI/Navigation/Builder/NavMeshTileSource.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/World/Entities/Entity.h"
#include <cmath>

CNavMeshBuilder::CNavMeshBuilder(CTriangularNavMesh *ptnm) : nmb_ptnmMesh(ptnm) {}

CNavMeshBuilder::~CNavMeshBuilder() {}

// Widens the extent the fields already hold by each accepted hull: boxes from x 2 to 8 and 5 to 20
// together span 2 to 20. Height plays no part. A hull without an owner counts; only an owner's
// flag can exclude it. FALSE means the extent is still inverted on an axis.
BOOL CNavMeshBuilder::FindExtent(void) {
  CDynamicContainer<CHull> chu;
  wldFindHullsNearBox(chu, Box3f(-NMB_QUERY_EXTENT, -NMB_QUERY_EXTENT, -NMB_QUERY_EXTENT, NMB_QUERY_EXTENT,
                                 NMB_QUERY_EXTENT, NMB_QUERY_EXTENT));
  for (INDEX i = 0; i < chu.Count(); i++) {
    CModelHull *phu = dynamic_cast<CModelHull *>(chu[i]);
    if (phu == nullptr) continue;
    const CEntity *pen = phu->GetOwner();
    if (pen != nullptr && (pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION)) continue;
    Box3f box;
    phu->GetAbsoluteBox(box);
    // A box that is empty or not finite adds nothing.
    if (!(box.x0 <= box.x1) || !(box.z0 <= box.z1) || !std::isfinite(box.x0) || !std::isfinite(box.x1) ||
        !std::isfinite(box.z0) || !std::isfinite(box.z1)) {
      continue;
    }
    nmb_fMinX = std::min(nmb_fMinX, box.x0);
    nmb_fMaxX = std::max(nmb_fMaxX, box.x1);
    nmb_fMinZ = std::min(nmb_fMinZ, box.z0);
    nmb_fMaxZ = std::max(nmb_fMaxZ, box.z1);
  }
  return nmb_fMinX <= nmb_fMaxX && nmb_fMinZ <= nmb_fMaxZ;
}

// Tile iA takes in tile iB and stays the result. Simplifying after each merge lets the next one
// start from the reduced tile.
BOOL CNavMeshBuilder::MergeAndSimplify(INDEX iA, INDEX iB, INDEX eAxis) {
  CNavMeshTile &ntA = *nmb_apntTiles[(size_t)iA];
  if (!ntA.Merge(*nmb_apntTiles[(size_t)iB], (ENavMergeAxis)eAxis)) {
    conError("CNavMeshBuilder::Run(): The merged nav mesh tiles hold more than can be indexed; no nav mesh was "
             "built.\n");
    return FALSE;
  }
  CNavMeshSimplifier(nmb_ptnmMesh, ntA, nmb_mTileToWorld).Simplify();
  return TRUE;
}

void CNavMeshBuilder::Run(void) {
  // A world without hulls for navigation gives an empty mesh.
  if (!FindExtent()) return;
  const DOUBLE dWidth = std::trunc((DOUBLE)nmb_fMaxX - nmb_fMinX), dDepth = std::trunc((DOUBLE)nmb_fMaxZ - nmb_fMinZ);
  const DOUBLE dMaxSide = (DOUBLE)NMB_MAX_TILES_PER_AXIS * NMB_TILE_CELLS / NMB_CELLS_PER_METRE;
  // The test is made in DOUBLE and before the casts below, since a span too large for INDEX could
  // not be converted.
  if (dWidth >= dMaxSide || dDepth >= dMaxSide) {
    conError("CNavMeshBuilder::Run(): The world's hulls span %1 x %2 m, more than the %3 m a nav mesh covers; no "
             "nav mesh was built.\n",
             (FLOAT)dWidth, (FLOAT)dDepth, (FLOAT)dMaxSide);
    return;
  }
  nmb_iWidth = (INDEX)dWidth;
  nmb_iDepth = (INDEX)dDepth;
  // The division rounds down and the + 1 covers the remainder, so even a span of 0 gets one tile.
  // With the size test above, neither count exceeds NMB_MAX_TILES_PER_AXIS.
  nmb_ctColumns = nmb_iWidth * NMB_CELLS_PER_METRE / NMB_TILE_CELLS + 1;
  nmb_ctRows = nmb_iDepth * NMB_CELLS_PER_METRE / NMB_TILE_CELLS + 1;
  nmb_ctTiles = nmb_ctColumns * nmb_ctRows;
  // Four cells to the metre: a width of 100 m gives 400 cells.
  const INDEX ctWorldCellsX = (INDEX)std::lround(4.0 * nmb_iWidth);
  const INDEX ctWorldCellsZ = (INDEX)std::lround(4.0 * nmb_iDepth);
  const FLOAT fTileMetres = (FLOAT)NMB_TILE_CELLS / NMB_CELLS_PER_METRE;

  nmb_apntsSources.clear();
  nmb_apntTiles.clear();
  nmb_apntsSources.reserve((size_t)nmb_ctTiles);
  nmb_apntTiles.reserve((size_t)nmb_ctTiles);
  for (INDEX r = 0; r < nmb_ctRows; r++) {
    for (INDEX c = 0; c < nmb_ctColumns; c++) {
      CNavMeshTileSource &nts = *nmb_apntsSources.emplace_back(std::make_unique<CNavMeshTileSource>());
      nts.FillTileSource(nmb_fMinX + fTileMetres * (FLOAT)c, nmb_fMinZ + fTileMetres * (FLOAT)r);
      // Kept because the merges and the final output use tile 0's transform, whichever row they
      // work on.
      if (r == 0 && c == 0) nmb_mTileToWorld = nts.nts_mTileToWorld;
      CNavMeshTile &nt = *nmb_apntTiles.emplace_back(std::make_unique<CNavMeshTile>(
        (FLOAT)(NMB_TILE_CELLS * c), (FLOAT)(NMB_TILE_CELLS * r), nmb_fMinX, nmb_fMinZ, ctWorldCellsX, ctWorldCellsZ));
      // The tile must be built before its source's samples are freed. Freeing them inside the loop
      // keeps the samples of all tiles from piling up.
      nt.BuildFromSource(nts);
      CNavMeshSimplifier(nmb_ptnmMesh, nt, nts.nts_mTileToWorld).Simplify();
      // Only tile 0's transform is needed from here on.
      nts.FreeSamples();
      nt.FreeVertexMap();
    }
  }
  // Rows must be joined before the first column is. With 3 columns and 2 rows, tiles 1 and 2 go
  // into 0, 4 and 5 into 3, and then 3 into 0. A failed merge ends both loops and skips the
  // output, but the tiles are still released below.
  BOOL bMerged = TRUE;
  for (INDEX r = 0; r < nmb_ctRows && bMerged; r++) {
    for (INDEX c = 1; c < nmb_ctColumns && bMerged; c++) {
      bMerged = MergeAndSimplify(r * nmb_ctColumns, c + r * nmb_ctColumns, NMA_X);
    }
  }
  for (INDEX r = 1; r < nmb_ctRows && bMerged; r++) bMerged = MergeAndSimplify(0, r * nmb_ctColumns, NMA_Z);
  if (bMerged) CNavMeshSimplifier(nmb_ptnmMesh, *nmb_apntTiles[0], nmb_mTileToWorld).Output();
  nmb_apntsSources.clear();
  nmb_apntTiles.clear();
}
