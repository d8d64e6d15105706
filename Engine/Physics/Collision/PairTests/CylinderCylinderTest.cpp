// Cylinder against cylinder by thirteen candidate axes: both axes, their
// cross product, the centre offset and the cap centres seen from the other
// axis line, and the four rim-against-rim directions. Caps facing each
// other along an axis touch as two octagons clipped against each other.

#include "Engine/Physics/Collision/PairTests/SeparatingAxisTests.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>

namespace {

Vector3f Perpendicular(const Vector3f &w, const Vector3f &vAxis) { return w - vAxis * Dot(w, vAxis); }

// Room for the clipped cap polygon: eight corners, and at most one more
// per clipping plane.
constexpr INDEX CAP_POLYGON_MAX = 8 + 9;

struct SCapPolygon {
  Vector4f cp_avPoints[CAP_POLYGON_MAX];
  INDEX cp_ctPoints = 0;

  void Add(const Vector3f &v) { cp_avPoints[cp_ctPoints++] = Vector4f(v, 1.0f); }
  Vector3f Point(INDEX i) const { return Vector3f(cp_avPoints[i].x, cp_avPoints[i].y, cp_avPoints[i].z); }
  // Keeps the part with normal · p + offset >= 0.
  void Clip(const Plane4f &pl) {
    Vector4f avOut[CAP_POLYGON_MAX];
    cp_ctPoints = mthClipPolygonByPlane(pl, cp_avPoints, cp_ctPoints, avOut, CAP_POLYGON_MAX);
    std::copy(avOut, avOut + cp_ctPoints, cp_avPoints);
  }
};

// The octagon around a cap circle: corners at k·pi/4 (k = 1..8), its sides
// touching the circle at pi/8 + k·pi/4.
Vector3f OctagonCorner(INDEX k, FLOAT fRadius) {
  const FLOAT fTheta = (FLOAT)(k + 1) * 0.78539816f;
  return Vector3f(std::sin(fTheta), 0.0f, std::cos(fTheta)) * (fRadius / 0.92387953f);
}

}  // namespace

void SCylinderCylinderTest::Setup(CPrimitiveHull &huA, CPrimitiveHull &huB) {
  yyt_rsA.Setup(huA);
  yyt_rsB.Setup(huB);
  yyt_ba.Reset();
  yyt_vPoint = Vector3f(0, 0, 0);
  yyt_fDepth2 = 0.0f;
  yyt_vDelta = yyt_rsA.rs_vCenter - yyt_rsB.rs_vCenter;
}

BOOL SCylinderCylinderTest::TestAxis(const Vector3f &vCandidate, INDEX iCase) {
  return yyt_ba.TestAxis(
    vCandidate, iCase, yyt_vDelta, [this](const Vector3f &vN) { return yyt_rsA.CylinderExtent(vN); },
    [this](const Vector3f &vN) { return yyt_rsB.CylinderExtent(vN); });
}

BOOL SCylinderCylinderTest::TestRimRim(const Vector3f &vC1, const Vector3f &vA1, FLOAT fR1, const Vector3f &vC2,
                                       const Vector3f &vA2, FLOAT fR2, INDEX iCase) {
  const Vector3f vLine = Cross(vA1, vA2);
  const FLOAT fLineLength = Length(vLine);
  if (!(fLineLength >= 0.00001f)) return TRUE;
  const Vector3f vU = vLine * (1.0f / fLineLength);
  // The line where the two cap planes meet, relative to the first centre:
  // its point nearest to that centre lies in the first plane, across vU.
  const Vector3f vC21 = vC2 - vC1;
  const Vector3f vFoot1 = Cross(vLine, vA1) * (Dot(vA2, vC21) / (fLineLength * fLineLength));
  const FLOAT fFoot1 = Dot(vFoot1, vFoot1);
  if (!(fFoot1 <= fR1 * fR1)) return TRUE;
  const FLOAT fHalf1 = std::sqrt(fR1 * fR1 - fFoot1);
  // Of the two rim points on the line, the one nearer to the other centre.
  const Vector3f vP1a = vFoot1 + vU * fHalf1, vP1b = vFoot1 - vU * fHalf1;
  const Vector3f vP1 = LengthSquared(vP1a - vC21) <= LengthSquared(vP1b - vC21) ? vP1a : vP1b;
  // The same on the second rim, relative to its centre.
  const Vector3f vOnLine = vFoot1 - vC21;
  const Vector3f vFoot2 = vOnLine - vU * Dot(vOnLine, vU);
  const FLOAT fFoot2 = Dot(vFoot2, vFoot2);
  if (!(fFoot2 <= fR2 * fR2)) return TRUE;
  const FLOAT fHalf2 = std::sqrt(fR2 * fR2 - fFoot2);
  const Vector3f vP2a = vFoot2 + vU * fHalf2, vP2b = vFoot2 - vU * fHalf2;
  const Vector3f vP2 = LengthSquared(vP2a + vC21) <= LengthSquared(vP2b + vC21) ? vP2a : vP2b;
  // The rims' tangents there.
  const Vector3f vT1 = Cross(vA1, vP1);
  const Vector3f vT2 = Cross(vA2, vP2);
  if (!TestAxis(Cross(vT1, vT2), iCase)) return FALSE;
  if (yyt_ba.ba_iCase == iCase) yyt_vPoint = (vC1 + vP1 + vC2 + vP2) * 0.5f;
  return TRUE;
}

BOOL SCylinderCylinderTest::FindSeparatingAxis(void) {
  const SRoundShape &rsA = yyt_rsA, &rsB = yyt_rsB;
  if (!TestAxis(rsA.rs_vAxis, 1)) return 0;
  if (!TestAxis(rsB.rs_vAxis, 2)) return 0;
  const Vector3f vCross = Cross(rsA.rs_vAxis, rsB.rs_vAxis);
  if (Dot(vCross, vCross) > 0.000001f && !TestAxis(vCross, 3)) return 0;
  if (!TestAxis(Perpendicular(yyt_vDelta, rsB.rs_vAxis), 4)) return 0;
  if (!TestAxis(Perpendicular(yyt_vDelta, rsA.rs_vAxis), 5)) return 0;
  if (!TestAxis(Perpendicular(rsB.TopCap() - rsA.rs_vCenter, rsA.rs_vAxis), 6)) return 0;
  if (!TestAxis(Perpendicular(rsB.BottomCap() - rsA.rs_vCenter, rsA.rs_vAxis), 7)) return 0;
  if (!TestAxis(Perpendicular(rsA.TopCap() - rsB.rs_vCenter, rsB.rs_vAxis), 8)) return 0;
  if (!TestAxis(Perpendicular(rsA.BottomCap() - rsB.rs_vCenter, rsB.rs_vAxis), 9)) return 0;
  const FLOAT fRA = rsA.rs_fRadius, fRB = rsB.rs_fRadius;
  if (!TestRimRim(rsA.TopCap(), rsA.rs_vAxis, fRA, rsB.TopCap(), rsB.rs_vAxis, fRB, 10)) return 0;
  if (!TestRimRim(rsA.TopCap(), rsA.rs_vAxis, fRA, rsB.BottomCap(), rsB.rs_vAxis, fRB, 11)) return 0;
  if (!TestRimRim(rsA.BottomCap(), rsA.rs_vAxis, fRA, rsB.TopCap(), rsB.rs_vAxis, fRB, 12)) return 0;
  if (!TestRimRim(rsA.BottomCap(), rsA.rs_vAxis, fRA, rsB.BottomCap(), rsB.rs_vAxis, fRB, 13)) return 0;
  return 1;
}

void SCylinderCylinderTest::EmitFaceContacts(SCollisionThreadContext &ctc) {
  const Vector3f vN = yyt_ba.ba_vNormal;
  // The caps that face each other.
  const BOOL bTopA = Dot(yyt_rsA.rs_vAxis, vN) > 0.0f;
  const BOOL bTopB = !(Dot(yyt_rsB.rs_vAxis, vN) >= 0.0f);
  // The cylinder whose axis is the best axis holds the reference cap.
  const BOOL bReferenceA = yyt_ba.ba_iCase == 1;
  const SRoundShape &rsRef = bReferenceA ? yyt_rsA : yyt_rsB;
  const SRoundShape &rsInc = bReferenceA ? yyt_rsB : yyt_rsA;
  const BOOL bTopRef = bReferenceA ? bTopA : bTopB;
  const BOOL bTopInc = bReferenceA ? bTopB : bTopA;
  const Vector3f vCapRef = bTopRef ? rsRef.TopCap() : rsRef.BottomCap();
  const Vector3f vCapInc = bTopInc ? rsInc.TopCap() : rsInc.BottomCap();
  const Matrix33f mToRef = rsRef.rs_mRotation.Transposed();

  SCapPolygon cp;
  for (INDEX k = 0; k < 8; k++) {
    const Vector3f vWorld = vCapInc + rsInc.rs_mRotation * OctagonCorner(k, rsInc.rs_fRadius);
    cp.Add(mToRef * (vWorld - vCapRef));
  }
  // The reference cylinder's side of its cap, then the octagon's sides.
  cp.Clip(Plane4f(0, bTopRef ? -1.0f : 1.0f, 0, 0));
  for (INDEX k = 0; k < 8; k++) cp.Clip(phyOctagonSidePlane(k, rsRef.rs_fRadius));
  for (INDEX i = 0; i < cp.cp_ctPoints; i++) {
    const Vector3f vPoint = rsRef.rs_mRotation * cp.Point(i) + vCapRef;
    if (!phyEmitPairContact(ctc, *yyt_php, vPoint, vN, yyt_ba.ba_fDepth, 0)) return;
  }
}

INDEX phyCollideCylinderCylinder(SCollisionThreadContext &ctc, SHullPair &hp) {
  SCylinderCylinderTest yyt;
  yyt.yyt_pctc = &ctc;
  yyt.yyt_php = &hp;
  yyt.Setup(phyPrimitiveA(hp), phyPrimitiveB(hp));
  if (!yyt.FindSeparatingAxis()) return 0;
  const INDEX iCase = yyt.yyt_ba.ba_iCase;
  if (iCase == 0) return 0;
  if (!phyBeginPairContacts(ctc, hp)) return 1;
  if ((iCase == 1 || iCase == 2) && std::fabs(Dot(yyt.yyt_rsA.rs_vAxis, yyt.yyt_rsB.rs_vAxis)) > 0.5f) {
    yyt.EmitFaceContacts(ctc);
  } else if (iCase >= 10) {
    phyEmitPairContact(ctc, hp, yyt.yyt_vPoint, yyt.yyt_ba.ba_vNormal, yyt.yyt_ba.ba_fDepth, 0);
  } else {
    phyEmitLineContacts(ctc, hp, yyt.yyt_rsA, yyt.yyt_rsB, yyt.yyt_ba);
  }
  return 1;
}
