/*
 * Cuts segments and polygons of a primitive down to the part that lies behind a triangle and
 * within its sides, and makes a face candidate of each point left. Setup has to succeed first, and
 * it reads the edge vectors that keeping the triangle stored. Clipping works relative to the first
 * corner; points return to world space only when a candidate is made. Each point carries the
 * number of the side that cut it, which becomes the candidate's edge keys.
 */
#include "Engine/Physics/Collision/MeshTests/TriangleFaces.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <cmath>

BOOL STriangleFace::Setup(const Vector3f &p0, INDEX k0, INDEX k1, INDEX k2, const SPrimitiveMeshTest &pmt) {
  const Vector3f *av = pmt.pmt_avEdges;
  const Vector3f vN = Cross(av[0], av[1]);
  tf_vNormal = vN * std::min(1.0f / Length(vN), 3e38f);
  if (!mthIsFiniteVector(tf_vNormal)) return FALSE;
  tf_vP0 = p0;
  tf_fOffset = -Dot(tf_vNormal, p0);
  if (Dot(tf_vNormal, pmt.pmt_vCenter) + tf_fOffset < 0.0f) return FALSE;
  tf_aiKeys[0] = k0;
  tf_aiKeys[1] = k1;
  tf_aiKeys[2] = k2;
  const Vector3f vS0 = Cross(tf_vNormal, av[0]);
  const Vector3f vS1 = Cross(tf_vNormal, av[1]);
  const Vector3f vS2 = Cross(tf_vNormal, av[2]);
  tf_aplSides[0] = Plane4f(vS0, 0.00001f);
  // Sides 0 and 2 pass through p0 and need only the margin; side 1 does not. For corners (0,0,0),
  // (2,0,0), (0,2,0), vS1 is (-2,-2,0) and the offset 4, which keeps x + y up to 2.
  tf_aplSides[1] = Plane4f(vS1, -Dot(vS1, av[0]) + 0.00001f);
  tf_aplSides[2] = Plane4f(vS2, 0.00001f);
  return TRUE;
}

void STriangleFace::AddCandidate(SPrimitiveMeshTest &pmt, const Vector3f &vRelative, INDEX iEdge,
                                 BOOL bOntoPlane) const {
  const Vector3f vPoint = vRelative + tf_vP0;
  const FLOAT fDepth = std::fabs(Dot(tf_vNormal, vPoint) + tf_fOffset);
  // A clipped point lies behind the plane, so adding the depth along the normal lands on it: 0.3
  // behind gives depth 0.3 and a move of 0.3.
  const Vector3f vAt = bOntoPlane ? vPoint + tf_vNormal * fDepth : vPoint;
  if (iEdge >= 0 && iEdge < 3) {
    pmt.AddCandidate(fDepth, vAt, -tf_vNormal, MCF_FACE, tf_aiKeys[iEdge], tf_aiKeys[(iEdge + 1) % 3]);
  } else {
    pmt.AddCandidate(fDepth, vAt, -tf_vNormal, MCF_FACE);
  }
}

void STriangleFace::AddSegment(SPrimitiveMeshTest &pmt, Vector3f vT, Vector3f vS) const {
  if (!mthClipSegmentByPlane(vT, vS, Plane4f(-tf_vNormal, 0.0f))) return;
  INDEX aiEdges[2] = {-1, -1};
  for (INDEX i = 0; i < 3; i++) {
    INDEX iMarkT = 1, iMarkS = 1;
    if (!mthClipSegmentByPlaneMarked(vT, vS, iMarkT, iMarkS, tf_aplSides[i])) return;
    // A mark that drops to 0 says this side moved that end. Marks restart for each side, so the
    // last side to cut an end supplies its keys.
    if (!iMarkT) aiEdges[0] = i;
    if (!iMarkS) aiEdges[1] = i;
  }
  AddCandidate(pmt, vT, aiEdges[0]);
  AddCandidate(pmt, vS, aiEdges[1]);
}

void STriangleFace::AddPolygon(SPrimitiveMeshTest &pmt, const Vector3f *avPoints, INDEX ctPoints,
                               BOOL bOntoPlane) const {
  // Each plane adds at most one point to a convex polygon.
  constexpr INDEX ctMax = 16;
  Vector3f aavPoints[2][ctMax];
  INDEX aaiTags[2][ctMax];
  // Four clips follow, so 12 points at the start can grow to at most 16. Input beyond the twelfth
  // point is ignored.
  INDEX ct = std::min(ctPoints, ctMax - 4);
  for (INDEX i = 0; i < ct; i++) {
    aavPoints[0][i] = avPoints[i];
    aaiTags[0][i] = -1;
  }
  ct = mthClipPolygonByPlaneTagged(Plane4f(-tf_vNormal, 0.0f), aavPoints[0], aaiTags[0], ct, aavPoints[1],
                                   aaiTags[1], ctMax, -1);
  // The first clip wrote into array 1. Each later clip reads one array and writes the other, so
  // the roles swap after every side.
  INDEX iIn = 1;
  for (INDEX i = 0; i < 3; i++) {
    ct = mthClipPolygonByPlaneTagged(tf_aplSides[i], aavPoints[iIn], aaiTags[iIn], ct, aavPoints[1 - iIn],
                                     aaiTags[1 - iIn], ctMax, i);
    iIn = 1 - iIn;
  }
  for (INDEX i = 0; i < ct; i++) AddCandidate(pmt, aavPoints[iIn][i], aaiTags[iIn][i], bOntoPlane);
}
