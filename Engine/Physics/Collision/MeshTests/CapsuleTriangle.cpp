// A capsule against one collision-mesh triangle: its core segment's face
// candidates, edge and corner candidates.

#include "Engine/Physics/Collision/MeshTests/TriangleFaces.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <cmath>

// Turns one triangle into candidate contacts for a capsule, taken as a core segment with a radius
// around it. phyFaceTriangle skips or turns the triangle and records it, then three generators
// push face, edge and corner candidates onto the thread context's stack. The order matters,
// because recording fills pmt_avEdges, which the edge and corner generators read. pmt_pmaB holds
// the triangle's material while they run, since AddCandidate copies it. Edge and corner candidates
// leave here with depth 0; phyCheckCapsuleMeshCandidates works out the real one later.
INDEX phyCapsuleTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                         CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f vRaw = Cross(v2 - v1, v0 - v1);
  Vector3f vN = vRaw * std::min(1.0f / Length(vRaw), 3e38f);
  if (!phyFaceTriangle(v0, v1, v2, i0, i1, i2, ulTwoSided, ubFlags, vN, FALSE, pmt)) return 0;
  pmt.pmt_pmaB = pma;
  phyCapsuleSegmentContacts(v0, v1, v2, i0, i1, i2, pmt);
  phyCapsuleEdgeContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  phyCapsuleCornerContacts(v0, v1, v2, i0, i1, i2, ubFlags, pmt);
  pmt.pmt_pmaB = nullptr;
  return 0;
}

void phyCapsuleSegmentContacts(const Vector3f &p0, const Vector3f &, const Vector3f &, INDEX k0, INDEX k1, INDEX k2,
                               SPrimitiveMeshTest &pmt) {
  STriangleFace tf;
  if (!tf.Setup(p0, k0, k1, k2, pmt)) return;
  const Vector3f vLow = pmt.pmt_vCenter - tf.tf_vNormal * pmt.pmt_fRadius;
  // The height includes both round ends: height 2 and radius 0.5 leave a core that reaches 0.5
  // either way from the centre.
  const Vector3f vHalf = pmt.pmt_vAxis * (pmt.pmt_fHeight * 0.5f - pmt.pmt_fRadius);
  tf.AddSegment(pmt, vLow + vHalf - p0, vLow - vHalf - p0);
}

void phyCapsuleEdgeContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1, INDEX k2,
                            UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const Matrix33f &mR = pmt.pmt_mRotation;
  const Matrix33f mT = mR.Transposed();
  const Vector3f &c = pmt.pmt_vCenter;
  const Vector3f &a = pmt.pmt_vAxis;
  const FLOAT fR = pmt.pmt_fRadius;
  const FLOAT fE = pmt.pmt_fHeight * 0.5f - fR;
  const Vector3f vTop = c + a * fE, vBottom = c - a * fE;
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_EDGE0 << i))) continue;
    const Vector3f &vE = pmt.pmt_avEdges[i];
    const Vector3f &vPi = *apv[i];
    const FLOAT fL2 = LengthSquared(vE);
    // The limit turns the infinite reciprocal of a zero-length edge into 3e38, so vU becomes zero
    // instead of NaN.
    const Vector3f vU = vE * std::min(1.0f / std::sqrt(fL2), 3e38f);
    const Vector3f vUL = mT * vU;
    const INDEX iKey1 = aiKeys[i], iKey2 = aiKeys[(i + 1) % 3];
    // The round side.
    {
      const Vector3f vO = mT * (vPi - c);
      const Box1f t = mthIntersectRayInfiniteCylinder(vO, vUL, fR);
      const FLOAT fM = (t.x0 + t.x1) * 0.5f;
      // vU is unit, so fM is a distance along the edge, and the middle of the chord must fall
      // within the edge. A chord from 0.5 to 1.5 on an edge of length 2 gives fM = 1, and 4 > 1
      // passes.
      if (t.x0 <= t.x1 && fM > 0.0f && fL2 > fM * fM) {
        const Vector3f vQ = vO + vUL * fM;
        if (vQ.y > -fE && vQ.y < fE && vQ.x * vQ.x + vQ.z * vQ.z < fR * fR) {
          const Vector3f vP = mR * vQ + c;
          const Vector3f vD = vP - vBottom;
          const Vector3f vRadial = vD - a * Dot(vD, a);
          pmt.AddCandidate(0.0f, vP, vRadial * std::min(1.0f / Length(vRadial), 3e38f), MCF_EDGE, iKey1, iKey2);
        }
      }
    }
    // The two ends, whose bands overlap the side's by 5%.
    for (INDEX iEnd = 0; iEnd < 2; iEnd++) {
      const Vector3f &vEnd = iEnd == 0 ? vTop : vBottom;
      const Box1f t = mthIntersectRaySphere(mT * (vPi - vEnd), vUL, fR);
      const FLOAT fM = (t.x0 + t.x1) * 0.5f;
      if (!(t.x0 <= t.x1 && fM > 0.0f && fL2 > fM * fM)) continue;
      const Vector3f vM = vPi + vU * fM;
      const FLOAT fAlong = Dot(a, vM - c);
      // With fE = 1 an end accepts midpoints beyond 0.95 while the side accepts them up to 1, so
      // an edge near the joint is not lost between the two.
      const FLOAT fBand = fE - 0.05f * fE;
      if (iEnd == 0 ? !(fAlong > fBand) : !(fAlong < -fBand)) continue;
      const Vector3f vD = vM - vEnd;
      pmt.AddCandidate(0.0f, vM, vD * std::min(1.0f / Length(vD), 3e38f), MCF_EDGE, iKey1, iKey2);
    }
  }
}

INDEX phyCapsuleCornerContacts(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, INDEX k0, INDEX k1,
                               INDEX k2, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f vN = Normalize(Cross(pmt.pmt_avEdges[0], pmt.pmt_avEdges[1]));
  if (Dot(vN, pmt.pmt_vCenter) - Dot(vN, p0) < 0.0f) return 0;
  const Vector3f *apv[3] = {&p0, &p1, &p2};
  const INDEX aiKeys[3] = {k0, k1, k2};
  const Matrix33f mT = pmt.pmt_mRotation.Transposed();
  const FLOAT fR2 = pmt.pmt_fRadius * pmt.pmt_fRadius;
  const FLOAT fE = pmt.pmt_fHeight * 0.5f - pmt.pmt_fRadius;
  for (INDEX i = 0; i < 3; i++) {
    if (!(ubFlags & (MTF_CORNER0 << i))) continue;
    const Vector3f vQ = mT * (*apv[i] - pmt.pmt_vCenter);
    Vector3f vV;
    // vV runs from the corner to the nearest point of the core. With fE = 1 a local corner (0.3,
    // 1.2, 0) gives (-0.3, -0.2, 0), squared length 0.13, which is inside a radius of 0.5.
    if (vQ.y >= fE) {
      vV = Vector3f(-vQ.x, fE - vQ.y, -vQ.z);
      if (LengthSquared(vV) > fR2) continue;
    } else if (vQ.y <= -fE) {
      vV = Vector3f(-vQ.x, -fE - vQ.y, -vQ.z);
      if (LengthSquared(vV) > fR2) continue;
    } else {
      vV = Vector3f(-vQ.x, 0.0f, -vQ.z);
      if (vQ.x * vQ.x + vQ.z * vQ.z > fR2) continue;
    }
    // A corner practically on the core has no direction of its own, so the capsule's axis stands
    // in for it.
    if (LengthSquared(vV) <= 0.001f * 0.001f) vV = Vector3f(0, 1, 0);
    const Vector3f vW = -(pmt.pmt_mRotation * vV);
    pmt.AddCandidate(0.0f, *apv[i], vW * std::min(1.0f / Length(vW), 3e38f), MCF_VERTEX, aiKeys[i]);
  }
  return 0;
}
