#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include <algorithm>
#include <cmath>

namespace {

// The x/z direction of a segment, normalised with the reciprocal of its
// length clamped to 3e38; the zero vector for a point.
Vector3f FlatDirection(const Vector3f &v0, const Vector3f &v1) {
  const FLOAT fX = v1.x - v0.x, fZ = v1.z - v0.z;
  const FLOAT fLength = std::sqrt(fX * fX + fZ * fZ);
  const FLOAT fInverse = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  return Vector3f(fX * fInverse, 0.0f, fZ * fInverse);
}

BOOL CoincideInPlan(const Vector3f &v0, const Vector3f &v1) { return v0.x == v1.x && v0.z == v1.z; }

// Whether both points lie strictly on one side of the line through vStart
// along vDirection.
BOOL StrictlyOnOneSide(const Vector3f &vStart, const Vector3f &vDirection, const Vector3f &v0, const Vector3f &v1) {
  const FLOAT f0 = navCrossY(vDirection, v0 - vStart);
  const FLOAT f1 = navCrossY(vDirection, v1 - vStart);
  return (f0 > 0.0f && f1 > 0.0f) || (f0 < 0.0f && f1 < 0.0f);
}

}  // namespace

BOOL navDoSegmentsMeet(const Vector3f &vA0, const Vector3f &vA1, const Vector3f &vB0, const Vector3f &vB1) {
  if (CoincideInPlan(vA0, vA1) || CoincideInPlan(vB0, vB1)) return FALSE;
  return !StrictlyOnOneSide(vA0, FlatDirection(vA0, vA1), vB0, vB1) &&
         !StrictlyOnOneSide(vB0, FlatDirection(vB0, vB1), vA0, vA1);
}

void navFindFootprintIntersections(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4],
                                   CStaticStackArray<SCutIntersection> &acis) {
  const INDEX ctBefore = acis.Count();
  for (INDEX iEdge = 0; iEdge < ctPolygon; iEdge++) {
    const Vector3f &vP0 = pvPolygon[iEdge];
    const Vector3f &vP1 = pvPolygon[(iEdge + 1) % ctPolygon];
    if (CoincideInPlan(vP0, vP1)) continue;
    const Vector3f vDirP = FlatDirection(vP0, vP1);
    for (INDEX iSide = 0; iSide < 4; iSide++) {
      const Vector3f &vF0 = avFootprint[iSide];
      const Vector3f &vF1 = avFootprint[(iSide + 1) % 4];
      if (CoincideInPlan(vF0, vF1)) continue;
      const Vector3f vDirF = FlatDirection(vF0, vF1);
      if (StrictlyOnOneSide(vP0, vDirP, vF0, vF1) || StrictlyOnOneSide(vF0, vDirF, vP0, vP1)) continue;
      const FLOAT fTurn = navCrossY(vDirP, vDirF);
      if (fTurn == 0.0f) continue;
      // Where the footprint edge meets the polygon edge's line, measured
      // from the same end whichever way the edge runs, so that the two
      // polygons on either side of an edge get the very same point.
      const BOOL bFlip = vP1.x < vP0.x || (vP1.x == vP0.x && vP1.z < vP0.z);
      const Vector3f vDirC = bFlip ? -vDirP : vDirP;
      const Vector3f &vC0 = bFlip ? vP1 : vP0;
      const FLOAT fS0 = navCrossY(vDirC, vF0 - vC0);
      const FLOAT fS1 = navCrossY(vDirC, vF1 - vC0);
      FLOAT fT = fS0 != fS1 ? fS0 / (fS0 - fS1) : 0.0f;
      fT = std::clamp(fT, 0.0f, 1.0f);
      SCutIntersection &ci = acis.Push();
      ci.ci_iKind = fTurn > 0.0f ? 1 : 0;
      ci.ci_iPolygonEdge = iEdge;
      ci.ci_vPoint = Vector3f(vF0.x + (vF1.x - vF0.x) * fT, ci.ci_iKind == 1 ? vP0.y : vP1.y,
                              vF0.z + (vF1.z - vF0.z) * fT);
      ci.ci_iFootprintEdge = iSide;
      ci.ci_bUsed = FALSE;
      ci.ci_fSortKey = (FLOAT)iSide + fT;
    }
  }
  if (acis.Count() - ctBefore < 2) return;
  std::stable_sort(&acis[0] + ctBefore, &acis[0] + acis.Count(),
                   [](const SCutIntersection &a, const SCutIntersection &b) { return a.ci_fSortKey < b.ci_fSortKey; });
  // A straight edge enters and leaves a convex footprint at most once each:
  // a second record of a kind is the same crossing met at a corner, on both
  // footprint edges there. It would be traced twice.
  INDEX ctKept = ctBefore;
  for (INDEX i = ctBefore; i < acis.Count(); i++) {
    BOOL bSeen = FALSE;
    for (INDEX j = ctBefore; j < ctKept && !bSeen; j++) {
      bSeen = acis[j].ci_iPolygonEdge == acis[i].ci_iPolygonEdge && acis[j].ci_iKind == acis[i].ci_iKind;
    }
    if (!bSeen) acis[ctKept++] = acis[i];
  }
  acis.PopUntil(ctKept);
}

BOOL navIsPointInsideFootprint(const Vector3f &vPoint, const Vector3f avFootprint[4]) {
  for (INDEX k = 0; k < 4; k++) {
    const Vector3f vEdge = avFootprint[(k + 1) % 4] - avFootprint[k];
    const Vector3f vToCorner = avFootprint[k] - vPoint;
    if (!(vToCorner.x * vEdge.x + vToCorner.z * vEdge.z < 0.0f)) return FALSE;
  }
  return TRUE;
}

BOOL navIsPolygonInsideFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]) {
  if (ctPolygon <= 0) return FALSE;
  for (INDEX i = 0; i < ctPolygon; i++) {
    if (!navIsPointInsideFootprint(pvPolygon[i], avFootprint)) return FALSE;
  }
  return TRUE;
}

namespace {

// Which side of footprint edge k the point lies on: negative inside.
FLOAT FootprintSide(const Vector3f &vPoint, const Vector3f avFootprint[4], INDEX k) {
  return navCrossY(avFootprint[(k + 1) % 4] - avFootprint[k], vPoint - avFootprint[k]);
}

}  // namespace

BOOL navIsPolygonInClosedFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]) {
  if (ctPolygon <= 0) return FALSE;
  for (INDEX i = 0; i < ctPolygon; i++) {
    for (INDEX k = 0; k < 4; k++) {
      if (!(FootprintSide(pvPolygon[i], avFootprint, k) <= 0.0f)) return FALSE;
    }
  }
  return TRUE;
}

BOOL navIsPolygonBesideFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]) {
  for (INDEX k = 0; k < 4; k++) {
    BOOL bBeside = ctPolygon > 0;
    for (INDEX i = 0; i < ctPolygon && bBeside; i++) bBeside = FootprintSide(pvPolygon[i], avFootprint, k) >= 0.0f;
    if (bBeside) return TRUE;
  }
  return FALSE;
}

BOOL navIsPointInsidePolygon(const Vector3f &vPoint, const Vector3f *pvPolygon, INDEX ctPolygon) {
  BOOL bInside = FALSE;
  for (INDEX i = 0; i < ctPolygon; i++) {
    const Vector3f &vA = pvPolygon[i];
    const Vector3f &vB = pvPolygon[(i + 1) % ctPolygon];
    if ((vA.z > vPoint.z) == (vB.z > vPoint.z)) continue;
    if (vA.x > vPoint.x && vB.x > vPoint.x) {
      bInside = !bInside;
      continue;
    }
    const FLOAT fX = vA.x + (vPoint.z - vA.z) * (vB.x - vA.x) / (vB.z - vA.z);
    if (fX > vPoint.x) bInside = !bInside;
  }
  return bInside;
}

BOOL navDoesPolygonTouchFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]) {
  if (ctPolygon < 3) return FALSE;
  CStaticStackArray<SCutIntersection> acis;
  navFindFootprintIntersections(pvPolygon, ctPolygon, avFootprint, acis);
  if (acis.Count() > 0) return TRUE;
  if (navIsPolygonInsideFootprint(pvPolygon, ctPolygon, avFootprint)) return TRUE;
  return navIsPointInsidePolygon(avFootprint[0], pvPolygon, ctPolygon);
}
