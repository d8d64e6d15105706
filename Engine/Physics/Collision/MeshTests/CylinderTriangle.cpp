// A cylinder against one collision-mesh triangle: side or cap face
// candidates, edge and corner candidates.

#include "Engine/Physics/Collision/MeshTests/TriangleFaces.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <cmath>

namespace {
// Builds a cylinder's candidate contacts against one triangle and holds the facing step that the
// capsule and box routines also use. phyCylinderTriangle takes the unit normal, lets
// phyFaceTriangle skip or turn the triangle and record it, then runs one face generator, side or
// cap, followed by the edge and corner generators. The later two depend on the edges that the
// recording stores in the test record. Candidates collect in the thread context and are checked
// once the gathering is over.
Vector3f UnitNormal(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2) {
  const Vector3f vN = Cross(v2 - v1, v0 - v1);
  return vN * std::min(1.0f / Length(vN), 3e38f);
}
}  // namespace

// The facing test, flip and record shared by the cylinder, capsule and box
// routines: FALSE when the triangle is skipped.
BOOL phyFaceTriangle(Vector3f &v0, Vector3f &v1, const Vector3f &v2, INDEX &i0, INDEX &i1, INDEX i2,
                     ULONG ulTwoSided, UBYTE &ubFlags, Vector3f &vN, BOOL bRecompute, SPrimitiveMeshTest &pmt) {
  // Signed distance of the primitive's centre from the triangle's plane; a centre exactly on the
  // plane counts as behind.
  const FLOAT fS = Dot(vN, pmt.pmt_vCenter) - Dot(vN, v0);
  if (fS <= 0.0f) {
    if (!ulTwoSided) return FALSE;
    // The corners, keys and flags are references, so the caller goes on with the turned triangle
    // and its candidates match the recorded one.
    phyFlipTriangle(v0, v1, i0, i1, ubFlags);
    vN = bRecompute ? UnitNormal(v0, v1, v2) : -vN;
  }
  pmt.KeepTriangle(v0, v1, v2, i0, i1, i2, vN, ubFlags);
  return TRUE;
}

INDEX phyCylinderTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                          CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  Vector3f vN = UnitNormal(v0, v1, v2);
  // Stops triangles whose normal is not finite. A zero-area triangle gets a zero normal, which is
  // finite; if one-sided, it drops out in phyFaceTriangle because fS is 0.
  if (!mthIsFiniteVector(vN)) return 0;
  if (!phyFaceTriangle(v0, v1, v2, i0, i1, i2, ulTwoSided, ubFlags, vN, TRUE, pmt)) return 0;
  pmt.pmt_pmaB = pma;
  // 0.9 is the cosine of about 26 degrees. A normal tilted 45 degrees from the axis gives 0.71 and
  // uses the side line; one tilted 10 degrees gives 0.98 and uses the cap.
  if (std::fabs(Dot(vN, pmt.pmt_vAxis)) < 0.9f) {
    phyCylinderSideContacts(v0, v1, v2, i0, i1, i2, pmt);
  } else {
    phyCylinderCapContacts(v0, v1, v2, i0, i1, i2, pmt);
  }
  phyCylinderEdgeContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  phyCylinderCornerContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  pmt.pmt_pmaB = nullptr;
  return 0;
}

void phyCylinderSideContacts(const Vector3f &p0, const Vector3f &, const Vector3f &, INDEX k0, INDEX k1, INDEX k2,
                             SPrimitiveMeshTest &pmt) {
  STriangleFace tf;
  if (!tf.Setup(p0, k0, k1, k2, pmt)) return;
  const Vector3f &a = pmt.pmt_vAxis;
  // The reversed normal without its part along the axis points at the side line nearest the
  // triangle. Below the 0.9 limit at least about 0.44 of its length remains, so there is something
  // to normalize.
  const Vector3f vU = Normalize(-tf.tf_vNormal + a * Dot(tf.tf_vNormal, a));
  const Vector3f vB = pmt.pmt_vCenter + vU * pmt.pmt_fRadius;
  const Vector3f vHalf = a * (pmt.pmt_fHeight * 0.5f);
  tf.AddSegment(pmt, vB + vHalf - p0, vB - vHalf - p0);
}

void phyCylinderCapContacts(const Vector3f &p0, const Vector3f &, const Vector3f &, INDEX k0, INDEX k1, INDEX k2,
                            SPrimitiveMeshTest &pmt) {
  STriangleFace tf;
  if (!tf.Setup(p0, k0, k1, k2, pmt)) return;
  // The normal points towards the cylinder, so the cap that meets the triangle lies on the
  // opposite side: the bottom one when normal and axis agree.
  const FLOAT fY = Dot(tf.tf_vNormal, pmt.pmt_vAxis) > 0.0f ? -pmt.pmt_fHeight * 0.5f : pmt.pmt_fHeight * 0.5f;
  Vector3f av[PMT_RIM_POINTS];
  for (INDEX k = 0; k < PMT_RIM_POINTS; k++) {
    const Vector3f vRim(pmt.pmt_avRim[k].x, fY, pmt.pmt_avRim[k].z);
    av[k] = pmt.pmt_mRotation * vRim + pmt.pmt_vCenter - p0;
  }
  tf.AddPolygon(pmt, av, PMT_RIM_POINTS, TRUE);
}

void phyCylinderEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                             INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const Matrix33f mT = pmt.pmt_mRotation.Transposed();
  const FLOAT fR = pmt.pmt_fRadius, fH2 = pmt.pmt_fHeight * 0.5f;
  const Vector3f &a = pmt.pmt_vAxis;
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_EDGE0 << i))) continue;
    const FLOAT fL = Length(pmt.pmt_avEdges[i]);
    const Vector3f vU = pmt.pmt_avEdges[i] * std::min(1.0f / fL, 3e38f);
    const Vector3f vO = mT * (*apv[i] - pmt.pmt_vCenter);
    const Vector3f vUL = mT * vU;
    const Box1f t = mthIntersectRayCylinder(vO, vUL, fR, pmt.pmt_fHeight);
    if (t.x0 > t.x1) continue;
    const FLOAT fM = (t.x0 + t.x1) * 0.5f;
    if (!(fM > 0.0f && fM < fL)) continue;
    const Vector3f vQ = vO + vUL * fM;
    // The comparisons are strict, so an edge whose midpoint only grazes the surface gives no
    // candidate.
    if (!(std::sqrt(vQ.x * vQ.x + vQ.z * vQ.z) < fR && vQ.y > -fH2 && vQ.y < fH2)) continue;
    const Vector3f vP = pmt.pmt_mRotation * vQ + pmt.pmt_vCenter;
    const Vector3f vD = vP - (pmt.pmt_vCenter - a * fH2);
    const Vector3f vRadial = vD - a * Dot(vD, a);
    pmt.AddCandidate(0.0f, vP, vRadial * std::min(1.0f / Length(vRadial), 3e38f), MCF_EDGE, aiKeys[i],
                     aiKeys[(i + 1) % 3]);
  }
}

void phyCylinderCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                               INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f vN = Normalize(Cross(pmt.pmt_avEdges[0], pmt.pmt_avEdges[1]));
  if (Dot(vN, pmt.pmt_vCenter - p0) <= 0.0f) return;
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const Matrix33f mT = pmt.pmt_mRotation.Transposed();
  const FLOAT fR = pmt.pmt_fRadius, fH2 = pmt.pmt_fHeight * 0.5f;
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_CORNER0 << i))) continue;
    const Vector3f vQ = mT * (*apv[i] - pmt.pmt_vCenter);
    const FLOAT fRadial = std::sqrt(vQ.x * vQ.x + vQ.z * vQ.z);
    if (std::fabs(vQ.y) > fH2 || fRadial > fR) continue;
    Vector3f vOut;
    // The corner leaves through the nearer surface, and a tie goes to the cap. With half height 1
    // and radius 0.5, a corner at height 0.9 and 0.2 from the axis is 0.1 from the cap and 0.3
    // from the side, so it takes the axis direction.
    if (fH2 - std::fabs(vQ.y) <= fR - fRadial) {
      vOut = pmt.pmt_vAxis * (vQ.y < 0.0f ? -1.0f : 1.0f);
    } else {
      vOut = pmt.pmt_mRotation * (Vector3f(vQ.x, 0.0f, vQ.z) * std::min(1.0f / fRadial, 3e38f));
    }
    pmt.AddCandidate(0.0f, *apv[i], vOut, MCF_VERTEX, aiKeys[i]);
  }
}
