#pragma once
// A sphere swept along a ray against a triangle: the thick-ray test of mesh
// hulls. The ray's direction is of unit length here, so every interval is
// in distances along it; an empty interval has t0 > t1.

#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"

// Where the ray lies within r of the infinite line through A and B: the
// whole line or nothing when it runs parallel to the line.
Box1f mthIntersectRayLineCylinder(const Ray3f &ray, FLOAT fRadius, const Vector3f &vA, const Vector3f &vB);
// The same, limited to the part of the ray between the planes through A
// and B perpendicular to the segment.
Box1f mthIntersectRaySegmentCylinder(const Ray3f &ray, FLOAT fRadius, const Vector3f &vA, const Vector3f &vB);
// The distance at which a sphere of radius r moving along the ray first
// touches the front of the triangle (unit normal n): 0 when it touches at
// the start, 3e38 when never.
FLOAT mthSweepSphereTriangle(const Ray3f &ray, const Vector3f &v0, const Vector3f &v1, const Vector3f &v2,
                             const Vector3f &vNormal, FLOAT fRadius);
