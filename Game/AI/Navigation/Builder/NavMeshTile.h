#pragma once
// The mesh of one tile while the navigation mesh builder works on it; after
// the merges tile 0 holds the whole world. Points are (x, z, h): x and z
// count cells from the world's minimum corner, h is the height in metres.
// Vertices sit at whole cells.

#include "Engine/Base/Types.h"
#include "Game/AI/Navigation/Builder/NavIndexList.h"
#include <vector>

class CNavMeshTileSource;

// A symmetric 4 x 4 error matrix over tile coordinates and the area it was
// made of.
struct SNavQuadric {
  DOUBLE nq_xx = 0, nq_xz = 0, nq_zz = 0, nq_xh = 0, nq_zh = 0, nq_hh = 0;
  DOUBLE nq_x = 0, nq_z = 0, nq_h = 0, nq_c = 0;
  DOUBLE nq_area = 0;

  // The plane through a, b and c with the normal (b - a) x (c - a), not
  // normalised: a plane counts with the square of twice its triangle's area.
  static SNavQuadric FromPlane(const FLOAT *pfA, const FLOAT *pfB, const FLOAT *pfC);
  // All eleven numbers.
  void Add(const SNavQuadric &nq);
  // The ten coefficients; the area stays.
  void Scale(DOUBLE dWeight);
  DOUBLE Error(FLOAT fX, FLOAT fZ, FLOAT fH) const;
};

// SNavTileVertex flags.
#define NTV_ALIVE 1
#define NTV_CORNER 2
#define NTV_BOUNDARY 4

struct SNavTileVertex {
  FLOAT ntv_afPos[3] = {0, 0, 0};  // x, z, h
  SNavQuadric ntv_nq;
  CNavIndexList<6> ntv_aiEdges;    // may hold removed edges until walked
  ULONG ntv_ulFlags = 0;
};

struct SNavTileEdge {
  INDEX nte_aiVertices[2] = {-1, -1};
  FLOAT nte_afTarget[3] = {0, 0, 0};
  FLOAT nte_fCost = -3e38f;        // 3e38 once removed
  INDEX nte_iHeapPlace = -1;
  BOOL nte_bRemoved = FALSE;
  CNavIndexList<2> nte_aiTriangles;
};

enum ENavMergeAxis { NMA_X = 0, NMA_Z = 1 };

class CNavMeshTile {
public:
  FLOAT nt_fOriginX = 0, nt_fOriginZ = 0;   // the tile's first cell
  INDEX nt_ctSizeX = 0, nt_ctSizeZ = 0;     // in cells
  INDEX nt_ctLevels = 0;
  FLOAT nt_fWorldMinX = 0, nt_fWorldMinZ = 0;
  INDEX nt_ctWorldCellsX = 0, nt_ctWorldCellsZ = 0;
  // Per cell and level the vertex there, -1 where none (level-major); freed
  // once the tile is built and simplified.
  std::vector<INDEX> nt_aiVertexMap;
  std::vector<SNavTileVertex> nt_anv;
  std::vector<SNavTileEdge> nt_ane;
  std::vector<INDEX> nt_aiTriangles;        // three per triangle; -1 -1 -1 removed
  std::vector<INDEX> nt_aiLinks;            // three per triangle; -1 none
  BOOL nt_bEmpty = TRUE;
  BOOL nt_bManifold = TRUE;
  // Merge work data.
  ENavMergeAxis nt_eMergeAxis = NMA_X;
  INDEX nt_ctVerticesBefore = 0, nt_ctEdgesBefore = 0, nt_ctTrianglesBefore = 0;
  std::vector<INDEX> nt_aiSeamMap;
  INDEX nt_ctSeamX = 0, nt_ctSeamZ = 0;

  CNavMeshTile(FLOAT fOriginX, FLOAT fOriginZ, FLOAT fWorldMinX, FLOAT fWorldMinZ, INDEX ctWorldCellsX,
               INDEX ctWorldCellsZ);

  INDEX GetTriangleCount(void) const { return (INDEX)(nt_aiTriangles.size() / 3); }
  BOOL IsTriangleRemoved(INDEX t) const { return nt_aiTriangles[(size_t)t * 3] < 0; }

  // The vertices, triangles, classification and boundary planes of the
  // source's samples.
  void BuildFromSource(const CNavMeshTileSource &nts);
  // Frees the vertex map.
  void FreeVertexMap(void);

  // Appends the triangle and meets its edges.
  void AddTriangle(INDEX iA, INDEX iB, INDEX iC);
  // The live edge between the two vertices (either direction), or -1.
  INDEX FindEdge(INDEX iA, INDEX iB);
  // Triangulates the cell whose corners are given in order (corner 0 =
  // (x, z-1), 1 = (x-1, z-1), 2 = (x-1, z), 3 = (x, z)), each as the start
  // of its column of levels in a map with the given level stride.
  void TriangulateCell(const INDEX *aiMap, const size_t *aiCorner, size_t ctLevelStride, INDEX ctLevels);
  // Sets corner and boundary on every vertex.
  void ClassifyVertices(void);
  // Adds the weighted vertical planes of the boundary edges of the vertices
  // in the map.
  void AddBoundaryPlanes(const std::vector<INDEX> &aiMap);
  BOOL IsOnTileBorder(const SNavTileVertex &nv) const;
  BOOL IsOnWorldBorder(const SNavTileVertex &nv) const;
  BOOL IsLocked(const SNavTileVertex &nv) const;
  BOOL IsCorner(INDEX iVertex);
  // How many live edges of the vertex have exactly one triangle; the first
  // two of them go to aiEdges.
  INDEX CountBoundaryEdges(INDEX iVertex, INDEX *aiEdges);
  // Drops removed edges from the vertex's list.
  void PruneEdges(INDEX iVertex);

  // Keeps the vertices live triangles use (in order of first use) and the
  // alive unused ones on the tile's border (for the seam of a later merge,
  // when asked), the live edges with triangles and the live triangles,
  // renumbered.
  void Compact(BOOL bKeepBorder = TRUE);
  // Appends tile B and stitches the seam between them; FALSE (nothing
  // changed) when the sum would not fit the index type.
  BOOL Merge(CNavMeshTile &ntB, ENavMergeAxis eAxis);
  // The link of every triangle across each edge with two triangles.
  void ComputeLinks(void);
};
