/*
 * Sweeps a sphere against a triangle by casting its centre against the triangle's grown shape: the
 * face lifted by the radius, a cylinder round each edge and a sphere round each corner. Edge
 * intervals come from the endless cylinder cut by the slab between the edge's ends. Intervals and
 * results are ray parameters, multiples of the direction.
 */
#include "Engine/Physics/Rays/SweptSphere.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include <algorithm>
#include <cmath>

Box1f mthIntersectRayLineCylinder(const Ray3f &ray, FLOAT fRadius, const Vector3f &vA, const Vector3f &vB) {
  const Vector3f vAB = vB - vA;
  // With vA equal to vB the root is zero; the cap keeps infinity times zero from making vU NaN,
  // and vU becomes zero.
  const Vector3f vU = vAB * std::min(1.0f / std::sqrt(Dot(vAB, vAB)), 3e38f);
  const Vector3f &vD = ray.dir;
  const FLOAT fDU = Dot(vD, vU);
  if (std::fabs(std::fabs(fDU) - 1.0f) <= 0.00001f) {
    const Vector3f vW = ray.pos - (vA + vB) * 0.5f;
    const Vector3f vPerpendicular = vW - vU * Dot(vW, vU);
    // A ray along the axis keeps its distance from it, so it is inside throughout or never; the
    // slab bounds the infinite interval later.
    if (Dot(vPerpendicular, vPerpendicular) <= fRadius * fRadius) return Box1f(-3e38f, 3e38f);
    return Box1f::Empty();
  }
  const Vector3f vOA = ray.pos - vA;
  const Vector3f vDP = vD - vU * fDU;
  const Vector3f vWP = vOA - vU * Dot(vOA, vU);
  const FLOAT fH = 1.0f / Dot(vDP, vDP);
  const FLOAT fM = Dot(vDP, vWP) * fH;
  // Quarter discriminant of the quadratic across the axis. Radius 1, start 3 before the axis, unit
  // direction straight at it: fM = -3, fD = 9 - 8 = 1, interval 2 to 4.
  const FLOAT fD = fM * fM - fH * (Dot(vWP, vWP) - fRadius * fRadius);
  // Written negated so that a NaN also counts as a miss.
  if (!(fD >= 0.0f)) return Box1f::Empty();
  const FLOAT fRoot = std::sqrt(fD);
  return Box1f(-fM - fRoot, fRoot - fM);
}

Box1f mthIntersectRaySegmentCylinder(const Ray3f &ray, FLOAT fRadius, const Vector3f &vA, const Vector3f &vB) {
  const Box1f boxSlab = mthIntersectRaySlab(vA, vB, ray);
  if (boxSlab.IsEmpty()) return Box1f::Empty();
  const Box1f boxLine = mthIntersectRayLineCylinder(ray, fRadius, vA, vB);
  const Box1f box(std::max(boxSlab.x0, boxLine.x0), std::min(boxSlab.x1, boxLine.x1));
  return box.IsEmpty() ? Box1f::Empty() : box;
}

namespace {

// Whether the point lies on the side of the plane through A, A + n and B
// (the plane of an edge and the normal) that holds the opposite corner.
BOOL IsInsideSide(const Vector3f &vPoint, const Vector3f &vA, const Vector3f &vB, const Vector3f &vOpposite,
                  const Vector3f &vNormal) {
  // Comparing signs with the opposite corner makes the test independent of winding; points on the
  // edge count as inside.
  const Vector3f vSide = Cross(vB - vA, vNormal);
  const FLOAT fOpposite = Dot(vSide, vOpposite - vA);
  const FLOAT fPoint = Dot(vSide, vPoint - vA);
  return fOpposite >= 0.0f ? fPoint >= 0.0f : fPoint <= 0.0f;
}

// Whether the interval holds the start, having begun before it.
BOOL StartsInside(const Box1f &box) { return box.x0 < 0.0f && 0.0f <= box.x1; }

}  // namespace

FLOAT mthSweepSphereTriangle(const Ray3f &ray, const Vector3f &v0, const Vector3f &v1, const Vector3f &v2,
                             const Vector3f &vNormal, FLOAT fRadius) {
  const Vector3f vLift = vNormal * fRadius;
  const Vector3f vL0 = v0 + vLift, vL1 = v1 + vLift, vL2 = v2 + vLift;
  const Vector3f &vO = ray.pos;
  // The start inside the prism between the triangle and its lifted copy.
  if (Dot(vO - v0, vNormal) >= 0.0f && Dot(vO - vL0, vNormal) <= 0.0f && IsInsideSide(vO, v0, v1, v2, vNormal) &&
      IsInsideSide(vO, v0, v2, v1, vNormal) && IsInsideSide(vO, v1, v2, v0, vNormal)) {
    return 0.0f;
  }
  FLOAT fBest = mthIntersectRayTriangle(ray, vL0, vL1, vL2);
  const Vector3f *apvEdges[3][2] = {{&v0, &v1}, {&v1, &v2}, {&v0, &v2}};
  Box1f aboxes[6];
  for (INDEX i = 0; i < 3; i++) {
    aboxes[i] = mthIntersectRaySegmentCylinder(ray, fRadius, *apvEdges[i][0], *apvEdges[i][1]);
    if (StartsInside(aboxes[i])) return 0.0f;
  }
  const Vector3f *apvCorners[3] = {&v0, &v1, &v2};
  for (INDEX i = 0; i < 3; i++) {
    aboxes[3 + i] = mthIntersectRaySphere(vO - *apvCorners[i], ray.dir, fRadius);
    if (StartsInside(aboxes[3 + i])) return 0.0f;
  }
  // Comes after the overlap tests, so a sphere already touching reports 0 even when moving away
  // along the normal.
  if (Dot(ray.dir, vNormal) > 0.0f) return 3e38f;
  for (const Box1f &box : aboxes) {
    if (!box.IsEmpty()) fBest = std::min(fBest, box.x0);
  }
  return fBest;
}
