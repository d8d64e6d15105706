// A sphere against one collision-mesh triangle: face, edge and corner
// candidates.

#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <cmath>

namespace {
// Turns a triangle towards the sphere's centre, records it, then lets three generators add
// candidates through the same test record. Recording comes first because the edge and corner
// generators read the edge vectors it stores. Face candidates carry their depth at once; edge and
// corner ones carry 0 until the later candidate check measures it. Normals are scaled by a capped
// reciprocal length, so a triangle without area yields a zero vector instead of NaN and fails the
// length test.
Vector3f UnitNormal(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2) {
  const Vector3f vN = Cross(v2 - v1, v0 - v1);
  return vN * std::min(1.0f / Length(vN), 3e38f);
}
}  // namespace

INDEX phySphereTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                        CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  Vector3f vN = UnitNormal(v0, v1, v2);
  if (!mthIsFiniteVector(vN) || LengthSquared(vN) < 0.5f) return 0;
  const FLOAT fD = Dot(vN, pmt.pmt_vCenter - v0);
  if (std::fabs(fD) > pmt.pmt_fRadius) return 0;
  // With the centre on or behind the plane, a one-sided triangle is skipped. A flip reverses the
  // winding, so the normal is computed again before anything is recorded.
  if (fD <= 0.0f) {
    if (!ulTwoSided) return 0;
    phyFlipTriangle(v0, v1, i0, i1, ubFlags);
    vN = UnitNormal(v0, v1, v2);
  }
  pmt.KeepTriangle(v0, v1, v2, i0, i1, i2, vN, ubFlags);
  pmt.pmt_pmaB = pma;
  phySphereFaceContact(v0, v1, v2, pmt);
  phySphereEdgeContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  phySphereCornerContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  pmt.pmt_pmaB = nullptr;
  return 0;
}

void phySphereFaceContact(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, SPrimitiveMeshTest &pmt) {
  const Vector3f vN = UnitNormal(p0, p1, p2);
  const Vector3f &c = pmt.pmt_vCenter;
  const FLOAT fT = Dot(vN, c) - Dot(vN, p0);
  const Vector3f vFoot = c - vN * fT;
  if (!mthIsPointInTriangle(p0, p1, p2, vFoot)) return;
  // With radius 2 and the centre 1.5 above the plane, the depth is 0.5. The normal is negated to
  // point from the sphere into the surface.
  pmt.AddCandidate(pmt.pmt_fRadius - fT, vFoot, -vN, MCF_FACE);
  pmt.pmt_ctCandidateMark = pmt.pmt_pctc->ctc_accCandidates.Count();
}

void phySphereEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                           UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const Matrix33f mT = pmt.pmt_mRotation.Transposed();
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_EDGE0 << i))) continue;
    const Vector3f &vE = pmt.pmt_avEdges[i];
    const FLOAT fL = Length(vE);
    const Vector3f vU = vE * std::min(1.0f / fL, 3e38f);
    const Box1f t = pmt.pmt_pdShape.IntersectRay(mT * (*apv[i] - pmt.pmt_vCenter), mT * vU);
    if (t.x0 > t.x1) continue;
    const FLOAT fM = (t.x0 + t.x1) * 0.5f;
    // The direction is unit length, so t measures distance from the edge's first corner, and the
    // middle of the chord is the line's nearest point to the centre. On an edge of length 4, the
    // interval -1 to 3 gives 1 and is kept; -3 to 1 gives -1 and is left to the corner generator.
    if (!(fM >= 0.0f && fM <= fL)) continue;
    const Vector3f vM = *apv[i] + vU * fM;
    const Vector3f vR = vM - pmt.pmt_vCenter;
    pmt.AddCandidate(0.0f, vM, vR * std::min(1.0f / Length(vR), 3e38f), MCF_EDGE, aiKeys[i], aiKeys[(i + 1) % 3]);
    pmt.pmt_ctCandidateMark = pmt.pmt_pctc->ctc_accCandidates.Count();
  }
}

void phySphereCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                             INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f vN = Normalize(Cross(pmt.pmt_avEdges[0], pmt.pmt_avEdges[1]));
  const Vector3f &c = pmt.pmt_vCenter;
  // A centre lying exactly in the plane still gives 0 after a flip, so such a triangle gets no
  // corner candidates.
  if (Dot(vN, c - p0) <= 0.0f) return;
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const FLOAT fR2 = pmt.pmt_fRadius * pmt.pmt_fRadius;
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_CORNER0 << i))) continue;
    const Vector3f vR = *apv[i] - c;
    if (LengthSquared(vR) > fR2) continue;
    pmt.AddCandidate(0.0f, *apv[i], vR * std::min(1.0f / Length(vR), 3e38f), MCF_VERTEX, aiKeys[i]);
  }
}
