#pragma once
// Pushing a soft body's node out of a primitive shape. The point is given
// relative to the shape's centre in world axes, mRotation's columns are the
// shape's axes, and the sizes are already grown by the body's thickness.
// Each answers the displacement that moves the point onto the surface, or
// the zero vector when it is outside.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

class CPrimitiveHull;

// Along the offset from the centre; a point at the centre is not moved.
Vector3f phyPushOutOfSphere(const Vector3f &vPoint, FLOAT fRadius);
// Along the axis of least penetration; zero on that axis's centre plane.
Vector3f phyPushOutOfBox(const Vector3f &vPoint, const Matrix33f &mRotation, const Vector3f &vHalfSizes);
// The shape's Y axis is the capsule's; fHalfHeight includes the round ends.
Vector3f phyPushOutOfCapsule(const Vector3f &vPoint, const Matrix33f &mRotation, FLOAT fRadius, FLOAT fHalfHeight);
// Along the axis to the nearer cap when that is the shallower way, else
// away from the axis.
Vector3f phyPushOutOfCylinder(const Vector3f &vPoint, const Matrix33f &mRotation, FLOAT fRadius,
                              FLOAT fHalfHeight);
// The push-out of a world point from a primitive hull by its kind, the
// sizes grown by fThickness (radius X / 2, box half sizes, half height
// Y / 2). Cones and ellipsoids push nothing.
Vector3f phyPushOutOfPrimitiveHull(const CPrimitiveHull &phu, const Vector3f &vWorldPoint, FLOAT fThickness);
// Whether the hull's kind is one that soft bodies collide with.
BOOL phyIsSoftBodyObstacle(const CPrimitiveHull &phu);
