#pragma once
// Projection matrices and the planes of a view frustum. Views look down -Z;
// clip-space depth runs from -1 at the near plane to +1 at the far plane.

#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

void mthFrustumMatrix(Matrix44f &m, FLOAT fLeft, FLOAT fRight, FLOAT fTop, FLOAT fBottom, FLOAT fNear, FLOAT fFar);
void mthPerspectiveFromVerticalFOV(Matrix44f &m, FLOAT fFOV, FLOAT fAspect, FLOAT fNear, FLOAT fFar);
// The horizontal field of view is taken for a 16:9 screen; the vertical one
// it gives, 2 atan(tan(fov / 2) / (16 / 9)), is kept for every aspect.
// Returns the matrix.
Matrix44f &mthPerspectiveFromHorizontalFOV(Matrix44f &m, FLOAT fHFOV, FLOAT fAspect, FLOAT fNear, FLOAT fFar);
void mthMakeOrthographicMatrix(Matrix44f &m, FLOAT fLeft, FLOAT fRight, FLOAT fTop, FLOAT fBottom, FLOAT fNear, FLOAT fFar);
// Whether the projection keeps w: its fourth row is exactly (0, 0, 0, 1).
// Compared for equality, so a row holding a NaN is not parallel.
BOOL mthIsParallelProjection(const Matrix44f &m);

// The frustum planes of a view-projection matrix, normalised, the inside on
// their positive side. The matrix must be regular (no guard against a zero
// normal).
Plane4f mthGetLeftPlane(const Matrix44f &m);
Plane4f mthGetRightPlane(const Matrix44f &m);
Plane4f mthGetBottomPlane(const Matrix44f &m);
Plane4f mthGetTopPlane(const Matrix44f &m);
Plane4f mthGetNearPlane(const Matrix44f &m);
Plane4f mthGetFarPlane(const Matrix44f &m);
FLOAT mthGetNearPlaneDistance(const Matrix44f &m);
// The tangent of half the horizontal field of view of a projection, from
// its left plane.
FLOAT mthGetHorizontalFOVTangent(const Matrix44f &m);
// The distance term of the far plane over the length of its normal: the
// projection's far distance.
FLOAT mthGetFarPlaneDistance(const Matrix44f &m);
// A copy whose depth row is made again for the near and far distances (the
// other rows unchanged).
Matrix44f mthProjectionWithDepthRange(const Matrix44f &m, FLOAT fNear, FLOAT fFar);
