#pragma once
// Builds the static part of a navigation mesh from the world's collision
// hulls: samples the walkable surfaces on a 0.25 m grid one 256 m tile at a
// time (up to four surfaces stacked in a cell), triangulates and simplifies
// each tile, stitches the tiles, keeps what the seeds reach and writes the
// vertices, triangles and links into the mesh.
//
// A tile's samples and vertex map (32 MiB) are freed as soon as the tile is
// built and simplified. A world without a model hull that navigation uses
// gives an empty mesh; one wider than 4096 m is refused with an error.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <memory>
#include <vector>

class CTriangularNavMesh;
class CNavMeshTileSource;
class CNavMeshTile;

class CNavMeshBuilder {
public:
  explicit CNavMeshBuilder(CTriangularNavMesh *ptnm);
  ~CNavMeshBuilder();
  CNavMeshBuilder(const CNavMeshBuilder &) = delete;
  CNavMeshBuilder &operator=(const CNavMeshBuilder &) = delete;

  // Fills the mesh's vertices, triangles and links; nothing else of it.
  void Run(void);

private:
  CTriangularNavMesh *nmb_ptnmMesh;
  // Row-major: tile (r, c) is c + r * columns.
  std::vector<std::unique_ptr<CNavMeshTileSource>> nmb_apntsSources;
  std::vector<std::unique_ptr<CNavMeshTile>> nmb_apntTiles;
  FLOAT nmb_fMinX = 3e38f, nmb_fMinZ = 3e38f, nmb_fMaxX = -3e38f, nmb_fMaxZ = -3e38f;
  INDEX nmb_iWidth = 0, nmb_iDepth = 0;
  INDEX nmb_ctColumns = 0, nmb_ctRows = 0, nmb_ctTiles = 0;
  // Tile 0's, for the output.
  Matrix34f nmb_mTileToWorld = Matrix34f::Identity();

  // The x/z extent of the hulls navigation uses; FALSE when there are none.
  BOOL FindExtent(void);
  // Merges tile B into tile A and simplifies A; FALSE (with an error) when
  // the result would not fit.
  BOOL MergeAndSimplify(INDEX iA, INDEX iB, INDEX eAxis);
};
