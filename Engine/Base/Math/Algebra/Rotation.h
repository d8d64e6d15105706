#pragma once
// Conversions between rotation forms, and bases built from one direction.

#include "Engine/Base/Math/Algebra/Quaternion.h"

// The unit quaternion of a rotation matrix.
Quaternion mthMatrixToQuaternion(const Matrix33f &m);
// The rotation block as a quaternion, the translation column as the position.
QuatVect mthMatrixToPlacement(const Matrix34f &m);
// The rotation about a unit axis.
Matrix33f mthAxisAngleToMatrix(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle);
Quaternion mthAxisAngleToQuaternion(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle);
// The axis and angle of a rotation quaternion: angle 2 acos(w) (w clamped to
// [-1, 1]); for an angle too small to give an axis, the x axis.
void mthQuaternionToAxisAngle(const Quaternion &q, Vector3f &vAxis, FLOAT &fAngle);
// The rotation vector (axis times angle in radians, the angle within
// [0, pi]) of a rotation quaternion; the zero vector for no rotation and for
// a quaternion that is not finite.
Vector3f mthQuatToRotationVector(const Quaternion &q);

// Orthonormal bases whose third (second) column is the unit direction.
Matrix33f mthMakeBasisFromAxisZ(const Vector3f &vZ);
Matrix33f mthMakeBasisFromAxisY(const Vector3f &vY);
// Two unit vectors perpendicular to the unit vector and to each other.
void mthMakePerpendicularVectors(const Vector3f &vN, Vector3f &vA, Vector3f &vB);
// The matrix of the cross product with r: rows (0, -r.z, r.y),
// (r.z, 0, -r.x), (-r.y, r.x, 0), so that the matrix times w is r x w.
Matrix33f mthCrossMatrix(const Vector3f &r);
// A unit tangent perpendicular to n that follows v, and the handedness
// (+1 or -1) in w; for preparing surfaces for rendering.
Vector4f mthMakeTangentFrame(const Vector3f &vN, const Vector3f &vU, const Vector3f &vV);

// Splits a rotation into a twist about Z and a swing about an axis in the
// X-Y plane: the twist angle 2 atan2(z, w), and the swing as its angle
// times its unit axis (sx, sy), read after removing half the twist.
void mthSwingTwistDecompose(const Quaternion &q, FLOAT &fTwist, Vector2f &vSwing);
