// Box against box by fifteen candidate axes: the three face axes of each
// box and the nine cross products of their edges, face axes winning near
// ties. A face case clips the incident box's face by the reference face and
// its sides, each clipped point one contact (nearly equal depths shared, a
// nearly vertical normal made vertical); an edge case gives one contact
// between the two nearest edges.

#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>

namespace {

FLOAT Component(const Vector3f &v, INDEX i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The two axes other than i, in ascending order.
void OtherAxes(INDEX i, INDEX &i1, INDEX &i2) {
  i1 = i == 0 ? 1 : 0;
  i2 = i == 2 ? 1 : 2;
}

}  // namespace

void SBoxBoxTest::Setup(SCollisionThreadContext &ctc, SHullPair &hp) {
  bbt_pctc = &ctc;
  bbt_php = &hp;
  bbt_bsA.Setup(phyPrimitiveA(hp));
  bbt_bsB.Setup(phyPrimitiveB(hp));
  const Matrix33f mToA = bbt_bsA.bs_mRotation.Transposed();
  bbt_mRelative = mToA * bbt_bsB.bs_mRotation;
  const Vector3f avColumns[3] = {bbt_mRelative.Column(0), bbt_mRelative.Column(1), bbt_mRelative.Column(2)};
  const auto Abs = [](const Vector3f &v) { return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); };
  bbt_mRelativeAbs = Matrix33f::FromColumns(Abs(avColumns[0]), Abs(avColumns[1]), Abs(avColumns[2]));
  bbt_vDelta = mToA * (bbt_bsB.bs_vCenter - bbt_bsA.bs_vCenter);
  bbt_iCase = 0;
  bbt_fDepth = 3e38f;
  bbt_vNormal = Vector3f(0, 0, 0);
  bbt_ctPolygon = 0;
}

INDEX phyTestBoxBoxEdgeAxis(SBoxBoxTest &bbt, FLOAT fSum, FLOAT fDistance, const Vector3f &vAxis, INDEX iCase) {
  const FLOAT fLength = Length(vAxis);
  if (!(fLength > 0.0f)) return 1;
  const FLOAT fOverlap = fSum - std::fabs(fDistance);
  if (fOverlap < 0.0f) return 0;
  const FLOAT fDepth = fOverlap / fLength;
  // Face axes win near-ties.
  if (1.02f * fDepth < bbt.bbt_fDepth) {
    bbt.bbt_fDepth = fDepth;
    bbt.bbt_iCase = iCase;
    bbt.bbt_vNormal = vAxis * (fDistance < 0.0f ? -1.0f / fLength : 1.0f / fLength);
  }
  return 1;
}

BOOL SBoxBoxTest::FindSeparatingAxis(void) {
  bbt_iCase = 0;
  bbt_fDepth = 3e38f;
  const Vector3f &vHalfA = bbt_bsA.bs_vHalf;
  const Vector3f &vHalfB = bbt_bsB.bs_vHalf;
  // The face axes: s the summed extents along the axis, t the centre
  // difference along it.
  // Face axes are unit long; they too must beat the best by 2 %, so that
  // A's faces win near-ties over B's.
  const auto FaceAxis = [&](FLOAT fSum, FLOAT fDistance, const Vector3f &vAxis, INDEX iCase) {
    const FLOAT fOverlap = fSum - std::fabs(fDistance);
    if (!(fOverlap >= 0.0f)) return FALSE;
    if (1.02f * fOverlap < bbt_fDepth) {
      bbt_fDepth = fOverlap;
      bbt_iCase = iCase;
      bbt_vNormal = fDistance < 0.0f ? -vAxis : vAxis;
    }
    return TRUE;
  };
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f vRow(Component(bbt_mRelativeAbs.Column(0), i), Component(bbt_mRelativeAbs.Column(1), i),
                        Component(bbt_mRelativeAbs.Column(2), i));
    const FLOAT fSum = Component(vHalfA, i) + Dot(vHalfB, vRow);
    if (!FaceAxis(fSum, Component(bbt_vDelta, i), bbt_bsA.Axis(i), 1 + i)) return 0;
  }
  for (INDEX j = 0; j < 3; j++) {
    const FLOAT fSum = Dot(vHalfA, bbt_mRelativeAbs.Column(j)) + Component(vHalfB, j);
    if (!FaceAxis(fSum, Dot(bbt_vDelta, bbt_mRelative.Column(j)), bbt_bsB.Axis(j), 4 + j)) return 0;
  }
  // The edge pairs, in A's frame: A's axis i crossed with B's axis j.
  static const Vector3f _avUnit[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  for (INDEX i = 0; i < 3; i++) {
    for (INDEX j = 0; j < 3; j++) {
      const Vector3f vAxis = Cross(_avUnit[i], bbt_mRelative.Column(j));
      if (!(Dot(vAxis, vAxis) > 0.000001f)) continue;
      const Vector3f vAbs(std::fabs(vAxis.x), std::fabs(vAxis.y), std::fabs(vAxis.z));
      FLOAT fSum = Dot(vHalfA, vAbs);
      for (INDEX k = 0; k < 3; k++) fSum += Component(vHalfB, k) * std::fabs(Dot(vAxis, bbt_mRelative.Column(k)));
      const Vector3f vWorldAxis = bbt_bsA.bs_mRotation * vAxis;
      if (!phyTestBoxBoxEdgeAxis(*this, fSum, Dot(vAxis, bbt_vDelta), vWorldAxis, 7 + i * 3 + j)) return 0;
    }
  }
  return 1;
}

void SBoxBoxTest::ClipFace(void) {
  bbt_bReferenceA = bbt_iCase <= 3;
  const SBoxShape &bsRef = bbt_bReferenceA ? bbt_bsA : bbt_bsB;
  const SBoxShape &bsInc = bbt_bReferenceA ? bbt_bsB : bbt_bsA;
  const INDEX iRef = bbt_bReferenceA ? bbt_iCase - 1 : bbt_iCase - 4;
  // The normal from the reference box towards the incident one.
  const Vector3f vN = bbt_bReferenceA ? bbt_vNormal : -bbt_vNormal;
  bbt_vRefNormal = vN;
  bbt_fRefHalf = bsRef.Half(iRef);

  // The incident face: the one most parallel to the reference face, looking
  // at the reference box.
  const FLOAT afD[3] = {Dot(vN, bsInc.Axis(0)), Dot(vN, bsInc.Axis(1)), Dot(vN, bsInc.Axis(2))};
  const INDEX j = phyMostParallelBoxAxis(std::fabs(afD[0]), std::fabs(afD[1]), std::fabs(afD[2]));
  const Vector3f vFaceAxis = bsInc.Axis(j) * bsInc.Half(j);
  const Vector3f vIncident = bsInc.bs_vCenter - bsRef.bs_vCenter;
  const Vector3f vFace = afD[j] <= 0.0f ? vIncident + vFaceAxis : vIncident - vFaceAxis;
  INDEX j1, j2;
  OtherAxes(j, j1, j2);
  const Vector3f v1 = bsInc.Axis(j1) * bsInc.Half(j1);
  const Vector3f v2 = bsInc.Axis(j2) * bsInc.Half(j2);
  Vector4f avPolygon[BBT_MAX_POINTS], avClipped[BBT_MAX_POINTS];
  avPolygon[0] = Vector4f(vFace + v1 - v2, 1.0f);
  avPolygon[1] = Vector4f(vFace - v1 - v2, 1.0f);
  avPolygon[2] = Vector4f(vFace - v1 + v2, 1.0f);
  avPolygon[3] = Vector4f(vFace + v1 + v2, 1.0f);

  // The reference face pushed out by 0.01, then its four sides.
  Plane4f aplClip[5];
  aplClip[0] = Plane4f(-vN, bbt_fRefHalf + 0.01f);
  INDEX k1, k2;
  OtherAxes(iRef, k1, k2);
  aplClip[1] = Plane4f(-bsRef.Axis(k1), bsRef.Half(k1));
  aplClip[2] = Plane4f(bsRef.Axis(k1), bsRef.Half(k1));
  aplClip[3] = Plane4f(-bsRef.Axis(k2), bsRef.Half(k2));
  aplClip[4] = Plane4f(bsRef.Axis(k2), bsRef.Half(k2));
  INDEX ctPoints = 4;
  for (INDEX p = 0; p < 5 && ctPoints > 0; p++) {
    ctPoints = mthClipPolygonByPlane(aplClip[p], avPolygon, ctPoints, avClipped, BBT_MAX_POINTS);
    std::copy(avClipped, avClipped + ctPoints, avPolygon);
  }
  bbt_ctPolygon = ctPoints;
  for (INDEX i = 0; i < ctPoints; i++) bbt_avPolygon[i] = Vector3f(avPolygon[i].x, avPolygon[i].y, avPolygon[i].z);
}

BOOL phyClosestPointsOfLines(const Vector3f &vP1, const Vector3f &vU1, const Vector3f &vP2, const Vector3f &vU2,
                             FLOAT &fS, FLOAT &fT) {
  const Vector3f vD = vP2 - vP1;
  const FLOAT fC = Dot(vU1, vU2);
  const FLOAT fQ1 = Dot(vU1, vD);
  const FLOAT fQ2 = -Dot(vU2, vD);
  const FLOAT fDenominator = 1.0f - fC * fC;
  if (!(fDenominator > 0.0f)) {
    fS = fT = 0.0f;
    return FALSE;
  }
  fS = (fQ1 + fC * fQ2) / fDenominator;
  fT = (fC * fQ1 + fQ2) / fDenominator;
  return TRUE;
}

INDEX phyBoxBoxEdgeContact(SCollisionThreadContext &ctc, SBoxBoxTest &bbt) {
  const INDEX i = (bbt.bbt_iCase - 7) / 3;
  const INDEX j = (bbt.bbt_iCase - 7) % 3;
  const SBoxShape &bsA = bbt.bbt_bsA, &bsB = bbt.bbt_bsB;
  const Vector3f &vN = bbt.bbt_vNormal;
  // A's edge along axis i nearest to B, B's edge along axis j nearest to A.
  Vector3f vPA = bsA.bs_vCenter, vPB = bsB.bs_vCenter;
  for (INDEX k = 0; k < 3; k++) {
    if (k != i) {
      const Vector3f vAxis = bsA.Axis(k);
      vPA = vPA + vAxis * (Dot(vN, vAxis) > 0.0f ? bsA.Half(k) : -bsA.Half(k));
    }
    if (k != j) {
      const Vector3f vAxis = bsB.Axis(k);
      vPB = vPB - vAxis * (Dot(vN, vAxis) > 0.0f ? bsB.Half(k) : -bsB.Half(k));
    }
  }
  const Vector3f vUA = bsA.Axis(i), vUB = bsB.Axis(j);
  FLOAT fS, fT;
  phyClosestPointsOfLines(vPA, vUA, vPB, vUB, fS, fT);
  const Vector3f vMiddle = (vPA + vUA * fS + vPB + vUB * fT) * 0.5f;
  return phyEmitPairContact(ctc, *bbt.bbt_php, vMiddle + vN * (bbt.bbt_fDepth * 0.5f), vN, bbt.bbt_fDepth, 0);
}

// A walking-support box (either hull) takes the contact along its own Y
// axis, as a face case of its bottom face against the other box.
static void UseWalkingFace(SBoxBoxTest &bbt, BOOL bSupportA) {
  if (bSupportA) {
    bbt.bbt_iCase = 2;
    bbt.bbt_vNormal = -bbt.bbt_bsA.Axis(1);
  } else {
    bbt.bbt_iCase = 5;
    bbt.bbt_vNormal = bbt.bbt_bsB.Axis(1);
  }
}

void phyShareNearlyEqualDepths(FLOAT *afDepths, INDEX ctDepths) {
  if (ctDepths <= 0) return;
  FLOAT fLow = afDepths[0], fHigh = afDepths[0];
  for (INDEX i = 1; i < ctDepths; i++) {
    fLow = std::min(fLow, afDepths[i]);
    fHigh = std::max(fHigh, afDepths[i]);
  }
  if (!(fHigh - fLow < 0.001f)) return;
  const FLOAT fCommon = (fLow + fHigh) * 0.5f;
  for (INDEX i = 0; i < ctDepths; i++) afDepths[i] = fCommon;
}

BOOL phySnapNearlyVerticalNormal(Vector3f &vNormal) {
  const Vector3f vUp(0, 1, 0);
  const Vector3f vToUp = vNormal - vUp, vToDown = vNormal + vUp;
  if (!(Dot(vToUp, vToUp) < 0.01f) && !(Dot(vToDown, vToDown) < 0.01f)) return FALSE;
  vNormal.x = 0.0f;
  vNormal.z = 0.0f;
  vNormal = vNormal * phyInverseLength(std::fabs(vNormal.y));
  return TRUE;
}

INDEX phyCollideBoxBox(SCollisionThreadContext &ctc, SHullPair &hp) {
  SBoxBoxTest bbt;
  bbt.Setup(ctc, hp);
  if (!bbt.FindSeparatingAxis()) return 0;
  if (bbt.bbt_iCase == 0) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  const BOOL bWalkingA = phyPrimitiveA(hp).hu_bWalkingSupport;
  const BOOL bWalkingB = phyPrimitiveB(hp).hu_bWalkingSupport;
  if (bWalkingA || bWalkingB) UseWalkingFace(bbt, bWalkingA);
  if (bbt.bbt_iCase >= 7) {
    phyBoxBoxEdgeContact(ctc, bbt);
    return 1;
  }
  bbt.ClipFace();
  const SBoxShape &bsRef = bbt.bbt_bReferenceA ? bbt.bbt_bsA : bbt.bbt_bsB;
  // With walking support depths are heights above the support box's centre.
  ULONG ulFlags = 0;
  FLOAT fReferenceDepth = 0.0f;
  if (bWalkingA || bWalkingB) {
    ulFlags = bWalkingA ? CF_SRC_WALKING : CF_DST_WALKING;
    fReferenceDepth = bbt.bbt_fRefHalf;
  }
  FLOAT afDepths[BBT_MAX_POINTS];
  for (INDEX i = 0; i < bbt.bbt_ctPolygon; i++) {
    afDepths[i] = bbt.bbt_fRefHalf - Dot(bbt.bbt_vRefNormal, bbt.bbt_avPolygon[i]);
  }
  // Points of one resting face share a depth, so the solver pushes the face
  // evenly.
  phyShareNearlyEqualDepths(afDepths, bbt.bbt_ctPolygon);
  // Resting on near-level ground gives no sideways push.
  Vector3f vNormal = bbt.bbt_vNormal;
  phySnapNearlyVerticalNormal(vNormal);
  for (INDEX i = 0; i < bbt.bbt_ctPolygon; i++) {
    const FLOAT fDepth = std::max(afDepths[i], 0.0f) - fReferenceDepth;
    // Above the support box's top the ground is out of reach.
    if (ulFlags != 0 && std::fabs(fDepth) > fReferenceDepth) continue;
    // Moved by half the depth along the reference normal: without walking
    // support, half-way between the incident point and the reference face.
    const Vector3f vPoint = bbt.bbt_avPolygon[i] + bsRef.bs_vCenter + bbt.bbt_vRefNormal * (fDepth * 0.5f);
    if (!phyEmitPairContact(ctc, hp, vPoint, vNormal, fDepth, ulFlags)) break;
  }
  return 1;
}
