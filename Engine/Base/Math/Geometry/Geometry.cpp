/*
 * Answers geometric queries on segments, planes, rays, triangles, polygons and ellipses with free
 * functions that share no state. The clippers and the ray-plane test take signed plane distances
 * at both ends of an edge and cut it at the fraction f0 / (f0 - f1) when the signs differ. The
 * slab test through two points builds a plane at each and runs the ray-plane test on both. The
 * ellipse query folds its point into the first quadrant, calls the solver there and unfolds the
 * answer.
 */
#include "Engine/Base/Math/Geometry/Geometry.h"
#include <algorithm>
#include <cmath>

void mthClosestPointOnSegment(Vector3f &vResult, const Vector3f &vStart, const Vector3f &vEnd,
                              const Vector3f &vPoint) {
  const Vector3f vSegment = vEnd - vStart;
  const FLOAT fLength = Length(vSegment);
  // For a zero-length segment the clamp keeps 0 times the reciprocal at 0 rather than NaN, so fT
  // is 0 and the start is returned.
  const Vector3f vDir = vSegment * std::min(1.0f / fLength, MTH_INFINITY);
  const FLOAT fT = Dot(vPoint - vStart, vDir);
  if (fT <= 0.0f) {
    vResult = vStart;
  } else if (fT >= fLength) {
    vResult = vEnd;
  } else {
    vResult = vStart + vDir * fT;
  }
}

Vector3f mthHermitePoint(const Vector3f &vP0, const Vector3f &vT0, const Vector3f &vP1, const Vector3f &vT1,
                         FLOAT fT) {
  const FLOAT fT2 = fT * fT;
  const FLOAT fT3 = fT * fT2;
  // The weights of P0, T0, P1, T1 are 1, 0, 0, 0 at t = 0 and 0.5, 0.125, 0.5, -0.125 at t = 0.5.
  // The parameter is not clamped, so values outside 0..1 extrapolate the curve.
  return vP0 * (2.0f * fT3 - 3.0f * fT2 + 1.0f) + vT0 * (fT3 - 2.0f * fT2 + fT) + vP1 * (3.0f * fT2 - 2.0f * fT3) +
         vT1 * (fT3 - fT2);
}

FLOAT mthGetLineOffset(const Vector3f &vPoint, const Vector3f &vLinePoint, const Vector3f &vLineDir,
                       Vector3f &vOffset) {
  const FLOAT fAlong = Dot(vLineDir, vPoint - vLinePoint);
  vOffset = vPoint - (vLinePoint + vLineDir * fAlong);
  return Length(vOffset);
}

BOOL mthClipSegmentByPlane(Vector3f &v0, Vector3f &v1, const Plane4f &pl) {
  const FLOAT f0 = pl.PointDistance(v0);
  const FLOAT f1 = pl.PointDistance(v1);
  const BOOL bIn0 = f0 >= 0.0f;
  const BOOL bIn1 = f1 >= 0.0f;
  if (!bIn0 && !bIn1) return 0;
  if (bIn0 && bIn1) return 1;
  // One end on each side: f0 - f1 is not 0.
  const Vector3f vCross = v0 + (v1 - v0) * (f0 / (f0 - f1));
  // Distances 3 and -1 cut at 3 / 4 of the way from v0. If the inside end lies exactly on the
  // plane, the outside end moves onto it and a segment of zero length remains, still with result
  // 1.
  if (bIn0) {
    v1 = vCross;
  } else {
    v0 = vCross;
  }
  return 1;
}

Box1f mthIntersectRaySlab(const Vector3f &vO, const Vector3f &vD, FLOAT fHalfHeight) {
  if (std::fabs(vD.y) < 0.00001f) {
    if (std::fabs(vO.y) <= fHalfHeight) return Box1f(-MTH_INFINITY, MTH_INFINITY);
    return Box1f::Empty();
  }
  const FLOAT fT0 = (-fHalfHeight - vO.y) / vD.y;
  const FLOAT fT1 = (fHalfHeight - vO.y) / vD.y;
  // A falling ray meets the upper face first, so the pair is sorted: H = 1, y = 3 and a y step of
  // -2 give 2 and 1, returned as (1, 2).
  return fT0 <= fT1 ? Box1f(fT0, fT1) : Box1f(fT1, fT0);
}

BOOL mthIntersectRayPlane(const Ray3f &ray, const Plane4f &pl, Vector3f &vHit) {
  const Vector3f vN = pl.Normal();
  if (std::fabs(Dot(vN, ray.dir)) <= 0.00001f) return FALSE;
  const Vector3f vEnd = ray.pos + ray.dir * 1000000.0f;
  const FLOAT fS0 = pl.PointDistance(ray.pos);
  const FLOAT fS1 = pl.PointDistance(vEnd);
  // Both signs must be strict, so a ray starting on the plane reports no hit. Either direction of
  // crossing counts, and vHit is written only on success.
  if (!((fS0 > 0.0f && 0.0f > fS1) || (fS0 < 0.0f && 0.0f < fS1))) return FALSE;
  vHit = ray.pos - (ray.pos - vEnd) * (fS0 / (fS0 - fS1));
  return TRUE;
}

Box1f mthIntersectRaySlab(const Vector3f &vA, const Vector3f &vB, const Ray3f &ray) {
  const Vector3f vAB = vA - vB;
  const FLOAT fLength = Length(vAB);
  const Vector3f vU = vAB * std::min(1.0f / fLength, MTH_INFINITY);
  // Coinciding A and B give a zero vU, which also takes this branch and yields the unbounded
  // interval.
  if (std::fabs(Dot(ray.dir, vU)) < 0.00001f) {
    const Vector3f vMiddle = (vA + vB) * 0.5f;
    if (std::fabs(Dot(vU, ray.pos - vMiddle)) > fLength * 0.5f) return Box1f::Empty();
    return Box1f(-MTH_INFINITY, MTH_INFINITY);
  }
  Vector3f vHitA, vHitB;
  const BOOL bHitA = mthIntersectRayPlane(ray, Plane4f(vU, -Dot(vU, vA)), vHitA);
  const BOOL bHitB = mthIntersectRayPlane(ray, Plane4f(-vU, Dot(vU, vB)), vHitB);
  if (!bHitA && !bHitB) return Box1f::Empty();
  // A plane the ray does not cross counts as distance 0: the ray starts
  // between the planes.
  const FLOAT fDistA = bHitA ? Length(vHitA - ray.pos) : 0.0f;
  const FLOAT fDistB = bHitB ? Length(vHitB - ray.pos) : 0.0f;
  // These are lengths measured from the origin, not multiples of ray.dir as in the half-height
  // overload, so a direction that is not unit does not scale them.
  return Box1f(std::min(fDistA, fDistB), std::max(fDistA, fDistB));
}

BOOL mthIsPointInTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &vPoint) {
  const Vector3f n = Cross(v1 - v0, v2 - v0);
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return FALSE;
  const FLOAT ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  // Coinciding or collinear corners give this zero normal; without the exit every side value could
  // be 0 and any point would pass.
  if (ax == 0.0f && ay == 0.0f && az == 0.0f) return FALSE;
  // The two coordinates kept: drop the axis the normal is largest along.
  INDEX iU = 1, iV = 2;
  if (ay >= ax && ay >= az) {
    iU = 2;
    iV = 0;
  } else if (az >= ax && az >= ay) {
    iU = 0;
    iV = 1;
  }
  const auto Coord = [](const Vector3f &v, INDEX i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
  const Vector3f *apv[3] = {&v0, &v1, &v2};
  BOOL bNegative = FALSE, bPositive = FALSE;
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f &a = *apv[i], &b = *apv[(i + 1) % 3];
    const FLOAT fEdgeU = Coord(b, iU) - Coord(a, iU), fEdgeV = Coord(b, iV) - Coord(a, iV);
    const FLOAT fToU = Coord(vPoint, iU) - Coord(a, iU), fToV = Coord(vPoint, iV) - Coord(a, iV);
    // The sign tells which side of edge a-b the point is on. For corners (0,0), (4,0), (0,4) the
    // point (1,1) gives 4, 8, 4 and is inside; (3,3) gives 12 and then -8, so it is outside.
    const FLOAT fSide = fEdgeU * fToV - fEdgeV * fToU;
    // A point that is not a number is inside nothing.
    if (std::isnan(fSide)) return FALSE;
    bNegative |= fSide < 0.0f;
    bPositive |= fSide > 0.0f;
  }
  // Only mixed signs reject, so either winding works, and a side value of 0 (a point on an edge's
  // line) sets neither flag.
  return !(bNegative && bPositive);
}

BOOL mthIsFiniteVector(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BOOL mthIsBetweenNormals(const Vector3f &vN0, const Vector3f &vN1, const Vector3f &vD) {
  const Vector3f vC = Cross(vN0, vN1);
  // Both turns, n0 to d and d to n1, must go the same way as n0 to n1. Parallel normals make vC
  // zero, so both products are 0 and any finite d gives 0.
  if (Dot(vC, Cross(vN0, vD)) > -0.00001f && Dot(vC, Cross(vD, vN1)) > -0.00001f) return 0;
  return 1;
}

BOOL mthClipSegmentByPlaneMarked(Vector3f &v0, Vector3f &v1, INDEX &iMark0, INDEX &iMark1, const Plane4f &pl) {
  const FLOAT f0 = pl.PointDistance(v0);
  const FLOAT f1 = pl.PointDistance(v1);
  if (f0 < 0.0f && f1 < 0.0f) return FALSE;
  // An end on the plane with the other outside leaves here unchanged with TRUE, whereas
  // mthClipSegmentByPlane would collapse that segment to a point.
  if (!((f0 > 0.0f && f1 < 0.0f) || (f0 < 0.0f && f1 > 0.0f))) return TRUE;
  const Vector3f vCross = v0 - (v0 - v1) * (f0 / (f0 - f1));
  if (f0 < 0.0f) {
    v0 = vCross;
    iMark0 = 0;
  } else {
    v1 = vCross;
    iMark1 = 0;
  }
  return TRUE;
}

INDEX mthClipPolygonByPlaneTagged(const Plane4f &pl, const Vector3f *avIn, const INDEX *aiTagsIn, INDEX ctIn,
                                  Vector3f *avOut, INDEX *aiTagsOut, INDEX ctMax, INDEX iNewTag) {
  INDEX ctOut = 0;
  if (ctIn <= 0) return 0;
  // Starting from the last point closes the polygon. It can also be the first point written,
  // before point 0 is read, so the output arrays must not overlap the inputs.
  INDEX iS = ctIn - 1;
  for (INDEX iE = 0; iE < ctIn; iS = iE, iE++) {
    const Vector3f &vS = avIn[iS];
    const Vector3f &vE = avIn[iE];
    const FLOAT fS = pl.PointDistance(vS);
    const FLOAT fE = pl.PointDistance(vE);
    if (fS >= 0.0f && ctOut < ctMax) {
      avOut[ctOut] = vS;
      aiTagsOut[ctOut++] = aiTagsIn[iS];
    }
    // Strict signs keep a point on the plane from being output twice, once as a start and once as
    // a crossing. When ctMax is reached, further points are dropped silently.
    if (((fS > 0.0f && fE < 0.0f) || (fS < 0.0f && fE > 0.0f)) && ctOut < ctMax) {
      avOut[ctOut] = vS - (vS - vE) * (fS / (fS - fE));
      aiTagsOut[ctOut++] = iNewTag;
    }
  }
  return ctOut;
}

namespace {

// The nearest point for the first quadrant with the larger semi-axis fA
// along u (fA > fB).
INDEX ClosestPointInQuadrant(DOUBLE fU, DOUBLE fV, DOUBLE fA, DOUBLE fB, DOUBLE fEpsilon, INDEX ctMaxSteps,
                             DOUBLE &fX, DOUBLE &fY) {
  const DOUBLE fA2 = fA * fA, fB2 = fB * fB;
  if (fU > 1e-5 && fV > 1e-5) {
    // F(t) is convex and falls with t; from t0 = B (v - B), where F >= 0,
    // Newton's steps climb to its root.
    DOUBLE fT = fB * (fV - fB);
    for (INDEX i = 0; i < ctMaxSteps; i++) {
      const DOUBLE fP = fA * fU / (fT + fA2);
      // At the starting t, fT + fB2 equals fB * fV, so fQ is 1 and fF is fP squared, not below 0.
      const DOUBLE fQ = fB * fV / (fT + fB2);
      const DOUBLE fF = fP * fP + fQ * fQ - 1.0;
      if (fF < fEpsilon) {
        fX = fA2 * fU / (fT + fA2);
        fY = fB2 * fV / (fT + fB2);
        return 0;
      }
      const DOUBLE fDF = -2.0 * (fP * fP / (fT + fA2) + fQ * fQ / (fT + fB2));
      const DOUBLE fStep = fF / fDF;
      // fF is positive and fDF negative, so t grows and the denominators stay above 0. With A = 2,
      // B = 1 and the point (2, 1), t starts at 0, fF is 1, fDF is -2.5 and t becomes 0.4.
      fT -= fStep;
      if (std::fabs(fStep) < fEpsilon) {
        fX = fA2 * fU / (fT + fA2);
        fY = fB2 * fV / (fT + fB2);
        return 0;
      }
    }
    return -1;
  }
  if (fV <= 1e-5) {
    // On the long axis: inside the evolute the nearest point is off it.
    if (fU < fA - fB2 / fA) {
      // With A = 2 and B = 1 the limit is 1.5: u = 1 gives x = 1.333 and y = 0.745, while the
      // centre gives (0, B).
      fX = fA2 * fU / (fA2 - fB2);
      fY = fB * std::sqrt(std::fabs(1.0 - (fX / fA) * (fX / fA)));
    } else {
      fX = fA;
      fY = 0.0;
    }
    return 0;
  }
  // On the short axis.
  fX = 0.0;
  fY = fB;
  return 0;
}

}  // namespace

INDEX mthClosestPointOnEllipse(const Vector2f &vPoint, FLOAT fA, FLOAT fB, FLOAT fEpsilon, INDEX ctMaxSteps,
                               Vector2f &vClosest, FLOAT &fDistance) {
  if (std::fabs(fA - fB) < fEpsilon) {
    const FLOAT fRho = Length(vPoint);
    const FLOAT fK = std::min(1.0f / fRho, MTH_INFINITY);
    // With both semi-axes 2, the point (3, 4) has fRho 5, closest point (1.2, 1.6) and distance 3.
    vClosest = Vector2f(fA * vPoint.x * fK, fB * vPoint.y * fK);
    fDistance = std::fabs(fRho - fA);
    return 0;
  }
  DOUBLE fX = std::fabs(vPoint.x) <= fEpsilon ? 0.0 : vPoint.x;
  DOUBLE fY = std::fabs(vPoint.y) <= fEpsilon ? 0.0 : vPoint.y;
  // The ellipse is symmetric in both axes, so the signs are noted here and put back after solving.
  const BOOL bMirrorX = fX < 0.0, bMirrorY = fY < 0.0;
  fX = std::fabs(fX);
  fY = std::fabs(fY);
  // The larger semi-axis goes first.
  const BOOL bSwap = fA < fB;
  const DOUBLE fU = bSwap ? fY : fX, fV = bSwap ? fX : fY;
  DOUBLE fCU = 0.0, fCV = 0.0;
  // On failure vClosest is left unwritten, so callers must check the result before reading it.
  if (ClosestPointInQuadrant(fU, fV, bSwap ? fB : fA, bSwap ? fA : fB, fEpsilon, ctMaxSteps, fCU, fCV) != 0) {
    fDistance = -MTH_INFINITY;
    return -1;
  }
  fDistance = (FLOAT)std::sqrt((fCU - fU) * (fCU - fU) + (fCV - fV) * (fCV - fV));
  // The swap is undone before the mirroring because the mirror flags belong to the original x and
  // y.
  DOUBLE fCX = bSwap ? fCV : fCU, fCY = bSwap ? fCU : fCV;
  if (bMirrorX) fCX = -fCX;
  if (bMirrorY) fCY = -fCY;
  vClosest = Vector2f((FLOAT)fCX, (FLOAT)fCY);
  return 0;
}

Vector2f mthEllipseNormalStep(const Vector2f &vPoint, FLOAT fA, FLOAT fB) {
  if (std::fabs(1.5f * vPoint.x) < 1e-6f) {
    // The sign of +-0 is +-0.
    const FLOAT fSign = vPoint.y > 0.0f ? 1.0f : (vPoint.y < 0.0f ? -1.0f : vPoint.y);
    return Vector2f(0.0f, fSign);
  }
  // This is the gradient (x / A^2, y / B^2) scaled by A^2 / 2, so its length varies along the
  // ellipse and is not normalised.
  return Vector2f(vPoint.x * 0.5f, vPoint.y * 0.5f * fA * fA / (fB * fB));
}
