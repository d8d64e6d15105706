/*
 * Inverts matrices and carries planes and boxes through a transformation. The general inverses
 * divide cofactors by the determinant and return zeros when it is exactly 0. The affine inverse
 * builds on the 3x3 one, and the plane functions multiply a row vector by one of these inverses.
 */
#include "Engine/Base/Math/Algebra/Inverse.h"
#include <cmath>

// Solves p' = R * p + t for p, with the transpose standing in for the inverse of R. That holds
// only without scale: a block scaled by 2 would come back scaled by 2, not 0.5.
Matrix34f mthInvertRigidMatrix(const Matrix34f &m) {
  const Matrix33f mRT = m.Rotation().Transposed();
  return Matrix34f(mRT, -(mRT * m.Translation()));
}

Matrix33f mthInvertMatrix33(const Matrix33f &m) {
  const FLOAT fDet = m.Determinant();
  // Only an exact 0 stops here. A scale of 0.001 on each axis has a determinant near 1e-9 and
  // still inverts, which a tolerance could refuse.
  if (fDet == 0.0f) return Matrix33f(0, 0, 0, 0, 0, 0, 0, 0, 0);
  const FLOAT fInv = 1.0f / fDet;
  return Matrix33f((m.m11 * m.m22 - m.m12 * m.m21) * fInv, (m.m02 * m.m21 - m.m01 * m.m22) * fInv,
                   (m.m01 * m.m12 - m.m02 * m.m11) * fInv,
                   (m.m12 * m.m20 - m.m10 * m.m22) * fInv, (m.m00 * m.m22 - m.m02 * m.m20) * fInv,
                   (m.m02 * m.m10 - m.m00 * m.m12) * fInv,
                   (m.m10 * m.m21 - m.m11 * m.m20) * fInv, (m.m01 * m.m20 - m.m00 * m.m21) * fInv,
                   (m.m00 * m.m11 - m.m01 * m.m10) * fInv);
}

Matrix33f mthTransposeMatrix33(const Matrix33f &m) { return m.Transposed(); }

Matrix33f mthMatrixFromColumns(const Vector3f &vA, const Vector3f &vB, const Vector3f &vC) {
  return Matrix33f::FromColumns(vA, vB, vC);
}

Matrix34f mthInvertAffineMatrix(const Matrix34f &m) {
  const Matrix33f mInv = mthInvertMatrix33(m.Rotation());
  // With scale 2 and translation (4, 0, 0) the inverse has scale 0.5 and translation (-2, 0, 0): x
  // = 1 goes to 6 and back to 1.
  return Matrix34f(mInv, -(mInv * m.Translation()));
}

Matrix44f mthInvertMatrix44(const Matrix44f &mIn) {
  // Reads the matrix as 16 floats, element 4 * row + column; this relies on the row order and size
  // asserted in Matrix.h.
  const FLOAT *m = &mIn.m00;
  FLOAT inv[16];
  // Cofactors by 2x2 sub-determinants of the upper and lower row pairs.
  const FLOAT s0 = m[0] * m[5] - m[4] * m[1];
  const FLOAT s1 = m[0] * m[6] - m[4] * m[2];
  const FLOAT s2 = m[0] * m[7] - m[4] * m[3];
  const FLOAT s3 = m[1] * m[6] - m[5] * m[2];
  const FLOAT s4 = m[1] * m[7] - m[5] * m[3];
  const FLOAT s5 = m[2] * m[7] - m[6] * m[3];
  const FLOAT c5 = m[10] * m[15] - m[14] * m[11];
  const FLOAT c4 = m[9] * m[15] - m[13] * m[11];
  const FLOAT c3 = m[9] * m[14] - m[13] * m[10];
  const FLOAT c2 = m[8] * m[15] - m[12] * m[11];
  const FLOAT c1 = m[8] * m[14] - m[12] * m[10];
  const FLOAT c0 = m[8] * m[13] - m[12] * m[9];
  // Each s pairs with the c of the two remaining columns, so their indices add up to 5: s0 covers
  // columns 0 and 1 of the upper rows, c5 columns 2 and 3 of the lower ones.
  const FLOAT fDet = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (fDet == 0.0f) {
    Matrix44f mZero;
    // The default constructor leaves the elements unset, so all 16 must be written.
    for (INDEX i = 0; i < 16; i++) (&mZero.m00)[i] = 0.0f;
    return mZero;
  }
  const FLOAT fInv = 1.0f / fDet;
  inv[0] = (m[5] * c5 - m[6] * c4 + m[7] * c3) * fInv;
  inv[1] = (-m[1] * c5 + m[2] * c4 - m[3] * c3) * fInv;
  inv[2] = (m[13] * s5 - m[14] * s4 + m[15] * s3) * fInv;
  inv[3] = (-m[9] * s5 + m[10] * s4 - m[11] * s3) * fInv;
  inv[4] = (-m[4] * c5 + m[6] * c2 - m[7] * c1) * fInv;
  inv[5] = (m[0] * c5 - m[2] * c2 + m[3] * c1) * fInv;
  inv[6] = (-m[12] * s5 + m[14] * s2 - m[15] * s1) * fInv;
  inv[7] = (m[8] * s5 - m[10] * s2 + m[11] * s1) * fInv;
  inv[8] = (m[4] * c4 - m[5] * c2 + m[7] * c0) * fInv;
  inv[9] = (-m[0] * c4 + m[1] * c2 - m[3] * c0) * fInv;
  inv[10] = (m[12] * s4 - m[13] * s2 + m[15] * s0) * fInv;
  inv[11] = (-m[8] * s4 + m[9] * s2 - m[11] * s0) * fInv;
  inv[12] = (-m[4] * c3 + m[5] * c1 - m[6] * c0) * fInv;
  inv[13] = (m[0] * c3 - m[1] * c1 + m[2] * c0) * fInv;
  inv[14] = (-m[12] * s3 + m[13] * s1 - m[14] * s0) * fInv;
  inv[15] = (m[8] * s3 - m[9] * s1 + m[10] * s0) * fInv;
  return Matrix44f(inv[0], inv[1], inv[2], inv[3], inv[4], inv[5], inv[6], inv[7],
                   inv[8], inv[9], inv[10], inv[11], inv[12], inv[13], inv[14], inv[15]);
}

// The row vector p times the matrix.
static Plane4f RowTimes(const Plane4f &p, const Matrix44f &m) {
  const Vector4f v(p.x, p.y, p.z, p.w);
  return Plane4f(Dot(v, m.Column(0)), Dot(v, m.Column(1)), Dot(v, m.Column(2)), Dot(v, m.Column(3)));
}

Plane4f mthTransformPlaneByInverse(const Matrix34f &m, const Plane4f &p) {
  // Multiplying by the inverse keeps p * x unchanged for moved points. Moving (0, 1, 0, -2) up by
  // 3 gives (0, 1, 0, -5). The normal is not rescaled: a scale of 2 halves its length.
  return RowTimes(p, Matrix44f(mthInvertAffineMatrix(m)));
}

Plane4f mthTransformPlaneByInverse44(const Matrix44f &m, const Plane4f &p) {
  return RowTimes(p, mthInvertMatrix44(m));
}

Box3f mthTransformBox(const Matrix34f &m, const Box3f &b) {
  const Vector3f vS = b.Max() - b.Min();
  const Vector3f vC = (b.Max() + b.Min()) * 0.5f;
  // Absolute values add up the furthest reach along each axis whatever the signs. A box of size
  // (2, 4, 0) turned 90 degrees about z gets half extents (2, 1, 0).
  const Vector3f vE((std::fabs(m.m00 * vS.x) + std::fabs(m.m01 * vS.y) + std::fabs(m.m02 * vS.z)) * 0.5f,
                    (std::fabs(m.m10 * vS.x) + std::fabs(m.m11 * vS.y) + std::fabs(m.m12 * vS.z)) * 0.5f,
                    (std::fabs(m.m20 * vS.x) + std::fabs(m.m21 * vS.y) + std::fabs(m.m22 * vS.z)) * 0.5f);
  // Only the centre takes the translation; the half extents are lengths and must not.
  const Vector3f vCT = m.TransformPoint(vC);
  return Box3f(vCT - vE, vCT + vE);
}
