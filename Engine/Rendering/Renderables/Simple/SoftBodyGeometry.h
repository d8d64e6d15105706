#pragma once
// The geometry of ropes and cloths, rebuilt from the soft body's current
// nodes at every draw into scratch arrays that keep their capacity (one set
// for ropes, one for cloths). A rope becomes a ribbon facing the viewer, a
// cloth a grid of triangles. Node arrays shorter than the counts they state
// are never read past: such a body gives no geometry.
//
//   SSoftBodyGeometry &sbg = renGetRopeGeometry();
//   INDEX ctTriangles = renBuildRopeGeometry(sbg, *prsb, vRopePosition, vViewer);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRopeSoftBody;
class CClothSoftBody;

// Indices are 16-bit: geometry of more vertices is not drawn.
#define SBG_MAX_VERTICES 65536

struct SSoftBodyGeometry {
  CStaticStackArray<Vector3f> sbg_avPositions;
  CStaticStackArray<Vector3f> sbg_avNormals;
  CStaticStackArray<Vector4f> sbg_avTangents;
  CStaticStackArray<Vector2f> sbg_avTexCoords;
  CStaticStackArray<UWORD> sbg_auwIndices;

  // Empties every array (their memory stays).
  void Clear(void);
  INDEX GetTriangleCount(void) const { return sbg_auwIndices.Count() / 3; }
};

// The program-wide scratch sets.
SSoftBodyGeometry &renGetRopeGeometry(void);
SSoftBodyGeometry &renGetClothGeometry(void);

// The ribbon of the rope's nodes offset by the rope's position, facing the
// viewer position: two vertices a node, two triangles a segment. Fewer than
// two nodes give nothing. Returns the triangles.
INDEX renBuildRopeGeometry(SSoftBodyGeometry &sbg, const CRopeSoftBody &rsb, const Vector3f &vRopePosition,
                           const Vector3f &vViewer);
// The grid of the cloth's W x H nodes in its own space: positions, tangents,
// texture coordinates and indices (the normals are the body's own). A
// cloth narrower or lower than two nodes, of more than SBG_MAX_VERTICES
// nodes, or whose arrays hold fewer than W x H nodes gives nothing.
// Returns the triangles.
INDEX renBuildClothGeometry(SSoftBodyGeometry &sbg, const CClothSoftBody &csb);
// Whether the cloth's node arrays (positions, normals, inverse masses) hold
// its W x H nodes, and the count is drawable.
BOOL renClothNodesUsable(const CClothSoftBody &csb);

