#pragma once
// Intersection and containment tests, and clipping of convex polygons. A
// miss is a result, not an error: 3e38 or the empty interval.

#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The parameters (t near, t far) at which the ray's whole line is inside the
// box; t near may be negative. The empty interval when it misses.
Box1f mthIntersectRayBox(const Ray3f &ray, const Box3f &box);
// The same decided for the ray itself: the entry distance along it (in
// lengths of the direction), 0 when the origin is inside the box, and 3e38
// when it misses, the box lies wholly behind the origin, the box is empty or
// an input is not finite; so "hit within L" is "result <= L".
FLOAT mthIntersectRayBox(const Vector3f &vOrigin, const Vector3f &vDirection, const Box3f &box);
// One-sided: the parameter of the hit on the front of the triangle P, Q, R,
// or 3e38 for none (a triangle facing away included). Not tested against 0.
// Inline: ray casts call it once a triangle, and the call was a sixth of it.
inline FLOAT mthIntersectRayTriangle(const Ray3f &ray, const Vector3f &vP, const Vector3f &vQ, const Vector3f &vR) {
  const Vector3f vE1 = vQ - vP;
  const Vector3f vE2 = vR - vP;
  const Vector3f vPv = Cross(ray.dir, vE2);
  // det = e1 . (d x e2) = -d . (e1 x e2): a negative one faces away, one
  // near 0 is edge-on.
  const FLOAT fDet = Dot(vE1, vPv);
  if (!(fDet >= 1e-10f)) return MTH_INFINITY;
  const Vector3f vS = ray.pos - vP;
  const FLOAT fU = Dot(vS, vPv) / fDet;
  if (fU < 0.0f || fU > 1.0f) return MTH_INFINITY;
  const Vector3f vQv = Cross(vS, vE1);
  const FLOAT fV = Dot(ray.dir, vQv) / fDet;
  if (fV < 0.0f || fU + fV > 1.0f) return MTH_INFINITY;
  return Dot(vE2, vQv) / fDet;
}
BOOL mthIsPointInOrientedBox(const OBox3f &obox, const Vector3f &p);
// Appends the part of a convex polygon of homogeneous points on the plane's
// positive side (all four components) to the output list.
void mthClipPolygonByPlane(const Plane4f &pl, const CStaticStackArray<Vector4f> &avIn, CStaticStackArray<Vector4f> &avOut);
// The same on caller storage, for code that must not allocate: writes at
// most ctMax points to avOut and returns their count (a convex polygon
// gains at most one point per plane).
INDEX mthClipPolygonByPlane(const Plane4f &pl, const Vector4f *avIn, INDEX ctIn, Vector4f *avOut, INDEX ctMax);
