#pragma once
// Small geometric queries on points, segments, planes and rays that
// collision, rays and effects share. Lengths follow the engine's rule: a
// reciprocal length is clamped to 3e38, so a zero vector normalises to zero
// instead of turning into NaNs; a ray interval {t0, t1} with t0 > t1 is
// empty.

#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"

// The point of the segment nearest to a point: its projection on the
// segment's line, the start at or before it, the end at or beyond it.
void mthClosestPointOnSegment(Vector3f &vResult, const Vector3f &vStart, const Vector3f &vEnd, const Vector3f &vPoint);

// The point of the cubic Hermite curve from P0 (tangent T0) to P1 (tangent
// T1) at the parameter t: P0 at 0, P1 at 1.
Vector3f mthHermitePoint(const Vector3f &vP0, const Vector3f &vT0, const Vector3f &vP1, const Vector3f &vT1,
                         FLOAT fT);

// The offset of a point from a line through L0 along the unit direction u:
// P minus its foot on the line, written to vOffset; returns its length.
FLOAT mthGetLineOffset(const Vector3f &vPoint, const Vector3f &vLinePoint, const Vector3f &vLineDir,
                       Vector3f &vOffset);

// Keeps the part of the segment on the plane's positive side (unit normal,
// normal · p + offset >= 0), moving the ends in place. 0 with the ends
// untouched when both lie outside; 1 otherwise, the outside end moved to
// the crossing.
BOOL mthClipSegmentByPlane(Vector3f &v0, Vector3f &v1, const Plane4f &pl);

// Where the ray o + t d keeps its y within +-H: the whole line when it runs
// level inside the slab, the empty interval when level outside it.
Box1f mthIntersectRaySlab(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fHalfHeight);
// The distances from the origin along the ray at which it lies between the
// two planes through A and B perpendicular to A - B: unbounded or empty when
// the ray runs parallel to them (inside or outside); (0, exit) for a ray
// that starts between them; empty when it crosses neither.
Box1f mthIntersectRaySlab(const Vector3f &vA, const Vector3f &vB, const Ray3f &ray);
// Where the ray, taken as the segment from its origin to 1e6 directions
// ahead, strictly crosses the plane (an end on the plane is no crossing);
// FALSE when parallel (|n · d| <= 0.00001) or not crossing.
BOOL mthIntersectRayPlane(const Ray3f &ray, const Plane4f &pl, Vector3f &vHit);

// Whether the point, taken in the triangle's plane, lies inside the triangle
// (edges included). The test runs in the coordinate plane most
// perpendicular to the triangle's normal; FALSE for a normal that is not
// finite or is zero.
BOOL mthIsPointInTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &vPoint);

// TRUE when all three components are finite.
BOOL mthIsFiniteVector(const Vector3f &v);
// 0 when d lies between the normals n0 and n1 (within the wedge they span,
// with a margin of 0.00001), 1 otherwise.
BOOL mthIsBetweenNormals(const Vector3f &vN0, const Vector3f &vN1, const Vector3f &vD);
// The segment clip that keeps end marks: FALSE when both ends lie strictly
// outside; unchanged unless one end is strictly inside and the other
// strictly outside (an end on the plane counts as inside); else the outside
// end moves to the crossing and its mark is cleared.
BOOL mthClipSegmentByPlaneMarked(Vector3f &v0, Vector3f &v1, INDEX &iMark0, INDEX &iMark1, const Plane4f &pl);
// Sutherland-Hodgman clip of a convex polygon with a tag per point: each
// edge (the last point to the first, then each point to the next) outputs
// its start with its own tag when on the positive side, and the crossing
// with iNewTag when its ends lie strictly on opposite sides. Writes at most
// ctMax points; returns their count.
INDEX mthClipPolygonByPlaneTagged(const Plane4f &pl, const Vector3f *avIn, const INDEX *aiTagsIn, INDEX ctIn,
                                  Vector3f *avOut, INDEX *aiTagsOut, INDEX ctMax, INDEX iNewTag);

// The point of the ellipse x^2 / a^2 + y^2 / b^2 = 1 nearest to a point,
// and its distance: Newton's method on the ellipse's parameter for a point
// off the axes, stopping when the residue or a step falls below fEpsilon;
// semi-axes within fEpsilon of each other make a circle. 0 on success; -1
// when ctMaxSteps steps do not converge (the distance is then -3e38).
INDEX mthClosestPointOnEllipse(const Vector2f &vPoint, FLOAT fA, FLOAT fB, FLOAT fEpsilon, INDEX ctMaxSteps,
                               Vector2f &vClosest, FLOAT &fDistance);
// A step outwards along the ellipse's normal at a point of its boundary:
// (x / 2, y / 2 a^2 / b^2), or (0, sign y) where x is all but 0.
Vector2f mthEllipseNormalStep(const Vector2f &vPoint, FLOAT fA, FLOAT fB);
