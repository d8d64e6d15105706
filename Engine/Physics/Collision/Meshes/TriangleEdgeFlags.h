#pragma once
// The edge flags of the triangles the collision-mesh tools keep: bit
// (edge + 3) of a triangle's flag byte marks an edge (see
// CollisionMeshEdgeVtxFlags).

#include "Engine/Base/Types.h"

struct SFlaggedTriangle {
  INDEX ft_aiVertex[3] = {-1, -1, -1};
  UBYTE ft_ubFlags = 0;
};

// Whether the edge between vertices a and b is flagged in any triangle that
// holds both. The edge index is 0 for the first and second vertex (either
// order), 1 for the second and third, 2 for the first and third, and 255 for
// a equal to b, which thus tests bit (255 + 3) % 32 = 2. FALSE for no
// triangles.
BOOL TriangleEdgeIsFlagged(const SFlaggedTriangle *aft, INDEX ctTriangles, INDEX iVertexA, INDEX iVertexB);
