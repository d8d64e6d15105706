#pragma once
// What the face generators of cylinders, capsules and boxes share: the
// triangle's plane and its side planes, and face candidates made from
// points clipped into the triangle.

#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Base/Math/Geometry/Plane.h"

struct STriangleFace {
  Vector3f tf_vP0;
  Vector3f tf_vNormal;     // unit, facing the primitive
  FLOAT tf_fOffset;        // -n · p0
  INDEX tf_aiKeys[3];
  // Side planes relative to p0, inside towards the triangle; normals not
  // unit, so the 0.00001 margin scales with the edge's length.
  Plane4f tf_aplSides[3];

  // FALSE when the normal is not finite or the primitive's centre lies
  // behind the plane.
  BOOL Setup(const Vector3f &p0, INDEX k0, INDEX k1, INDEX k2, const SPrimitiveMeshTest &pmt);
  // A face candidate for a point relative to p0: moved onto the plane with
  // its distance as depth (or kept where it is), normal -n, the keys of the
  // edge (-1 none).
  void AddCandidate(SPrimitiveMeshTest &pmt, const Vector3f &vRelative, INDEX iEdge, BOOL bOntoPlane = TRUE) const;
  // A segment (relative to p0) clipped behind the plane and into the side
  // planes; two face candidates for its ends.
  void AddSegment(SPrimitiveMeshTest &pmt, Vector3f vT, Vector3f vS) const;
  // A polygon (relative to p0) clipped behind the plane and into the side
  // planes; one face candidate per point.
  void AddPolygon(SPrimitiveMeshTest &pmt, const Vector3f *avPoints, INDEX ctPoints, BOOL bOntoPlane) const;
};

// The facing test of the cylinder, capsule and box routines: a triangle
// whose plane has the centre on or behind it is skipped unless two-sided,
// else flipped (its normal recomputed or negated); a kept triangle is
// recorded. FALSE when skipped.
BOOL phyFaceTriangle(Vector3f &v0, Vector3f &v1, const Vector3f &v2, INDEX &i0, INDEX &i1, INDEX i2,
                     ULONG ulTwoSided, UBYTE &ubFlags, Vector3f &vN, BOOL bRecompute, SPrimitiveMeshTest &pmt);
