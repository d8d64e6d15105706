#pragma once
// The sphere light probes are previewed with: an octahedron subdivided
// into a triangle list without indices, every vertex on the unit sphere.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// One triangle: three GFX_FLOAT3 positions, 36 bytes.
struct SProbeSphereTriangle {
  Vector3f pst_av[3];
};
static_assert(sizeof(SProbeSphereTriangle) == 36, "probe sphere triangles are drawn as packed positions");

// Subdivision levels clamp to 1..9; level L has 8 x 4^(L-1) triangles.
// Returns a new array the caller frees with memFree.
SProbeSphereTriangle *shaBuildUnitSphere(INDEX iLevel, INDEX &ctTriangles);
// The same sphere in a new static geometry buffer of the device; 0 with no
// device or when the buffer cannot be made.
INDEX shaCreateUnitSphereBuffer(INDEX iLevel, INDEX &ctTriangles);
