#pragma once
// Builds the static part of a navigation mesh from the world's collision
// hulls: samples the walkable surfaces on a 0.25 m grid one 256 m tile at a
// time (up to four surfaces stacked in a cell), triangulates and simplifies
// each tile, stitches the tiles, keeps what the seeds reach and writes the
// vertices, triangles and links into the mesh.

#include "Engine/Base/Types.h"

class CTriangularNavMesh;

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
};
