// A box against one collision-mesh triangle: the face of the box that
// looks at the triangle clipped into it, or, for a walking support, the
// triangle clipped into the box with contacts emitted at once.

#include "Engine/Physics/Collision/MeshTests/TriangleFaces.h"
#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <atomic>
#include <cmath>

INDEX phyBoxTriangle(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                     CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  const Vector3f vRaw = Cross(v2 - v1, v0 - v1);
  Vector3f vN = vRaw * std::min(1.0f / Length(vRaw), 3e38f);
  if (!mthIsFiniteVector(vN)) return 0;
  if (pmt.pmt_phuA->hu_bWalkingSupport) return phyWalkingBoxTriangle(v0, v1, v2, vN, ulTwoSided, pma, pmt);
  if (!phyFaceTriangle(v0, v1, v2, i0, i1, i2, ulTwoSided, ubFlags, vN, TRUE, pmt)) return 0;
  pmt.pmt_pmaB = pma;
  phyBoxFaceContacts(v0, v1, v2, i0, i1, i2, vN, pmt);
  pmt.pmt_pmaB = nullptr;
  return 0;
}

void phyBoxFaceContacts(const Vector3f &p0, const Vector3f &, const Vector3f &, INDEX k0, INDEX k1, INDEX k2,
                        const Vector3f &, SPrimitiveMeshTest &pmt) {
  STriangleFace tf;
  if (!tf.Setup(p0, k0, k1, k2, pmt)) return;
  const Matrix33f &mR = pmt.pmt_mRotation;
  const Vector3f &n = tf.tf_vNormal;
  const FLOAT afDots[3] = {Dot(n, mR.Column(0)), Dot(n, mR.Column(1)), Dot(n, mR.Column(2))};
  const INDEX iAxis = phyMostParallelBoxAxis(std::fabs(afDots[0]), std::fabs(afDots[1]), std::fabs(afDots[2]));
  const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
  const FLOAT afHalf[3] = {pmt.pmt_vHalf.x, pmt.pmt_vHalf.y, pmt.pmt_vHalf.z};
  // The face on the side away from the normal looks at the triangle.
  const Vector3f vFace = mR.Column(iAxis) * (afDots[iAxis] > 0.0f ? -afHalf[iAxis] : afHalf[iAxis]);
  const Vector3f vU = mR.Column(iU) * afHalf[iU], vV = mR.Column(iV) * afHalf[iV];
  const Vector3f vC = pmt.pmt_vCenter + vFace - p0;
  const Vector3f av[4] = {vC - vU - vV, vC + vU - vV, vC + vU + vV, vC - vU + vV};
  tf.AddPolygon(pmt, av, 4, FALSE);
}

INDEX phyWalkingBoxTriangle(const Vector3f &p0, const Vector3f &p1, const Vector3f &p2, Vector3f vNormal,
                            ULONG ulTwoSided, CMaterialAttributes *pma, SPrimitiveMeshTest &pmt) {
  if (ulTwoSided && vNormal.y <= 0.0f) vNormal = -vNormal;
  // Ground steeper than both its own limit and 0.5 gives nothing; the
  // ground's own limit alone decides the support marks below.
  const FLOAT fClimb = phyClimbSlopeCos(pma);
  if (vNormal.y < std::min(fClimb, 0.5f)) return 0;
  const Matrix33f &mR = pmt.pmt_mRotation;
  const Vector3f &c = pmt.pmt_vCenter;
  const FLOAT afHalf[3] = {pmt.pmt_vHalf.x, pmt.pmt_vHalf.y, pmt.pmt_vHalf.z};
  // The triangle clipped by the six faces of the box.
  constexpr INDEX ctMax = 12;
  Vector3f aav[2][ctMax];
  INDEX aai[2][ctMax] = {};
  aav[0][0] = p0;
  aav[0][1] = p1;
  aav[0][2] = p2;
  INDEX ct = 3, iIn = 0;
  for (INDEX iAxis = 0; iAxis < 3 && ct > 0; iAxis++) {
    const Vector3f vA = mR.Column(iAxis);
    for (const FLOAT fSign : {1.0f, -1.0f}) {
      const Plane4f pl(vA * -fSign, fSign * Dot(vA, c) + afHalf[iAxis]);
      ct = mthClipPolygonByPlaneTagged(pl, aav[iIn], aai[iIn], ct, aav[1 - iIn], aai[1 - iIn], ctMax, -1);
      iIn = 1 - iIn;
    }
  }
  SCollisionThreadContext &ctc = *pmt.pmt_pctc;
  const Vector3f vY = mR.Column(1);
  for (INDEX i = 0; i < ct; i++) {
    ctc.ctc_bTouched = TRUE;
    if (ctc.ctc_bQueryOnly) return 1;
    const Vector3f &vP = aav[iIn][i];
    if (ctc.EmitContact(*pmt.pmt_php, pmt.pmt_pmaA, pma, vP, -vNormal, Dot(vP - c, vY), CF_SRC_WALKING) == 0) {
      return 1;
    }
  }
  if (vNormal.y < fClimb) return 0;
  // Which of the centre and the four bottom corners stand over the triangle.
  static const ULONG _aulMarks[5] = {ASF_SUPPORT_CENTER, ASF_SUPPORT_X0Z0, ASF_SUPPORT_X0Z1, ASF_SUPPORT_X1Z0,
                                     ASF_SUPPORT_X1Z1};
  static const FLOAT _aafCorners[5][2] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  ULONG ulMarks = 0;
  for (INDEX i = 0; i < 5; i++) {
    const Vector3f vP = c + mR * Vector3f(_aafCorners[i][0] * afHalf[0], 0.0f, _aafCorners[i][1] * afHalf[2]);
    const FLOAT fDrop = Dot(vNormal, vP - p0) / vNormal.y;
    if (!(std::fabs(fDrop) <= afHalf[1])) continue;
    if (mthIsPointInTriangle(p0, p1, p2, vP - Vector3f(0, fDrop, 0))) ulMarks |= _aulMarks[i];
  }
  if (ulMarks != 0) {
    std::atomic_ref<ULONG>(pmt.pmt_phuA->as_ulFlags).fetch_or(ulMarks, std::memory_order_relaxed);
  }
  return 0;
}
