#pragma once
// Matrix inverses and transposes, matrices from columns, and planes and boxes
// carried through a transformation.

#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"

// A rotation and translation: transposed rotation, translation -R^T * t.
Matrix34f mthInvertRigidMatrix(const Matrix34f &m);
// A general 3x4 matrix: A^-1 and -A^-1 * t (all zero when A is singular).
Matrix34f mthInvertAffineMatrix(const Matrix34f &m);
// By cofactors; a determinant of exactly 0 gives the all-zero matrix.
Matrix33f mthInvertMatrix33(const Matrix33f &m);
// Rows become columns (the inverse of a rotation).
Matrix33f mthTransposeMatrix33(const Matrix33f &m);
// The matrix whose columns are a, b and c, in that order (row i holds the
// i-th components of a, b and c); nothing is normalised or checked.
Matrix33f mthMatrixFromColumns(const Vector3f &vA, const Vector3f &vB, const Vector3f &vC);
Matrix44f mthInvertMatrix44(const Matrix44f &m);
// The plane that p becomes when points are transformed by m: p * m^-1 with p
// as a row vector. The 4x4 form needs an invertible m.
Plane4f mthTransformPlaneByInverse(const Matrix34f &m, const Plane4f &p);
Plane4f mthTransformPlaneByInverse44(const Matrix44f &m, const Plane4f &p);
// The axis-aligned box that bounds the box transformed by m.
Box3f mthTransformBox(const Matrix34f &m, const Box3f &b);
