/*
 * Converts rotations between matrices, quaternions, axis and angle, and rotation vectors, and
 * builds perpendicular axes from given directions. Quaternions are the hub: an axis and angle
 * reach a matrix through one, and a placement takes its rotation from mthMatrixToQuaternion. The
 * functions keep no state. The matrix conversion expects an orthonormal matrix, and the builders
 * that start from a single direction expect it to be of unit length.
 */
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <algorithm>
#include <cmath>

Quaternion mthMatrixToQuaternion(const Matrix33f &m) {
  const FLOAT fTrace = m.m00 + m.m11 + m.m22;
  // The trace of a rotation matrix is 4w^2 - 1, so fR is 2w, and a difference such as m21 - m12 =
  // 4wx times 0.5 / fR gives x. A positive trace keeps the divisor above 1.
  if (fTrace > 0.0f) {
    const FLOAT fR = std::sqrt(fTrace + 1.0f);
    const FLOAT fK = 0.5f / fR;
    return Quaternion((m.m21 - m.m12) * fK, (m.m02 - m.m20) * fK, (m.m10 - m.m01) * fK, fR / 2.0f);
  }
  // The largest diagonal element i (ties keep the lower index); j and k
  // follow it in the cycle 0, 1, 2.
  INDEX i = m.m11 > m.m00 ? 1 : 0;
  if (m.m22 > (i == 1 ? m.m11 : m.m00)) i = 2;
  if (i == 0) {
    // Here fR is 2x, at least 1 because x is the largest of x, y, z and w is at most a half in
    // size. A half turn about X, diagonal (1, -1, -1), has fR = 2 and gives (1, 0, 0, 0).
    const FLOAT fR = std::sqrt(m.m00 - m.m11 - m.m22 + 1.0f);
    const FLOAT fS = 0.5f / fR;
    return Quaternion(fR / 2.0f, (m.m10 + m.m01) * fS, (m.m20 + m.m02) * fS, (m.m21 - m.m12) * fS);
  }
  if (i == 1) {
    const FLOAT fR = std::sqrt(m.m11 - m.m22 - m.m00 + 1.0f);
    const FLOAT fS = 0.5f / fR;
    return Quaternion((m.m01 + m.m10) * fS, fR / 2.0f, (m.m21 + m.m12) * fS, (m.m02 - m.m20) * fS);
  }
  const FLOAT fR = std::sqrt(m.m22 - m.m00 - m.m11 + 1.0f);
  const FLOAT fS = 0.5f / fR;
  return Quaternion((m.m02 + m.m20) * fS, (m.m12 + m.m21) * fS, fR / 2.0f, (m.m10 - m.m01) * fS);
}

QuatVect mthMatrixToPlacement(const Matrix34f &m) {
  return QuatVect(mthMatrixToQuaternion(m.Rotation()), m.Translation());
}

Quaternion mthAxisAngleToQuaternion(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle) {
  const FLOAT fS = std::sin(fAngle / 2.0f);
  return Quaternion(fX * fS, fY * fS, fZ * fS, std::cos(fAngle / 2.0f));
}

void mthQuaternionToAxisAngle(const Quaternion &q, Vector3f &vAxis, FLOAT &fAngle) {
  const FLOAT fW = std::clamp(q.w, -1.0f, 1.0f);
  fAngle = 2.0f * std::acos(fW);
  const FLOAT fS = std::sqrt(1.0f - fW * fW);
  vAxis = std::fabs(fS) >= 0.001f ? Vector3f(q.x / fS, q.y / fS, q.z / fS) : Vector3f(1, 0, 0);
}

Matrix33f mthAxisAngleToMatrix(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle) {
  return mthQuaternionToMatrix(mthAxisAngleToQuaternion(fX, fY, fZ, fAngle));
}

Vector3f mthQuatToRotationVector(const Quaternion &q) {
  // q and -q are one rotation; the half with w >= 0 turns by at most pi.
  const FLOAT fSign = q.w < 0.0f ? -1.0f : 1.0f;
  const Vector3f v = q.Vector() * fSign;
  const FLOAT fLength = Length(v);
  // The negated comparison also catches a NaN length, which a plain test for <= 0 would let
  // through.
  if (!(fLength > 0.0f) || !std::isfinite(fLength) || !std::isfinite(q.w)) return Vector3f(0, 0, 0);
  // atan2 stays exact for short vectors, where asin of the length would not.
  return v * (2.0f * std::atan2(fLength, q.w * fSign) / fLength);
}

Matrix33f mthMakeBasisFromAxisZ(const Vector3f &vZ) {
  // The helper axis is Y unless vZ leans towards it, so the cross product is at least 0.5 long and
  // normalises well. vZ itself goes into the matrix as given. For (0, 0, 1) the result is the
  // identity.
  const Vector3f vH = std::fabs(vZ.y) < 0.5f ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0);
  const Vector3f vX = Normalize(Cross(vH, vZ));
  const Vector3f vY = Normalize(Cross(vZ, vX));
  return Matrix33f::FromColumns(vX, vY, vZ);
}

Matrix33f mthMakeBasisFromAxisY(const Vector3f &vY) {
  const Vector3f vH = std::fabs(vY.x) < 0.5f ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
  const Vector3f vZ = Normalize(Cross(vH, vY));
  const Vector3f vX = Normalize(Cross(vY, vZ));
  return Matrix33f::FromColumns(vX, vY, vZ);
}

void mthMakePerpendicularVectors(const Vector3f &n, Vector3f &a, Vector3f &b) {
  // The branch picks the two components whose squares sum to at least about a half, so the root is
  // never near zero. In both branches b is n x a written out: n = (0, 0, 1) gives a = (0, -1, 0)
  // and b = (1, 0, 0).
  if (std::fabs(n.z) > 0.70710677f) {
    const FLOAT fLen2 = n.y * n.y + n.z * n.z;
    const FLOAT k = 1.0f / std::sqrt(fLen2);
    a = Vector3f(0.0f, -n.z * k, n.y * k);
    b = Vector3f(fLen2 * k, -n.x * a.z, n.x * a.y);
  } else {
    const FLOAT fLen2 = n.x * n.x + n.y * n.y;
    const FLOAT k = 1.0f / std::sqrt(fLen2);
    a = Vector3f(-n.y * k, n.x * k, 0.0f);
    b = Vector3f(-n.z * a.y, a.x * n.z, fLen2 * k);
  }
}

Matrix33f mthCrossMatrix(const Vector3f &r) { return Matrix33f(0.0f, -r.z, r.y, r.z, 0.0f, -r.x, -r.y, r.x, 0.0f); }

Vector4f mthMakeTangentFrame(const Vector3f &vN, const Vector3f &vU, const Vector3f &vV) {
  Vector3f vA, vB;
  // The longer direction fixes the first axis, as its cross product with the normal is the better
  // conditioned. Each axis is then flipped if it points against its own direction. With n = +Z, U
  // = +X and V = +Y the result is (0, 1, 0) with w = -1.
  if (LengthSquared(vV) > LengthSquared(vU)) {
    vA = Normalize(Cross(vN, vV));
    if (Dot(vA, vU) < -0.001f) vA = -vA;
    vB = Normalize(Cross(vA, vN));
    if (Dot(vB, vV) < -0.001f) vB = -vB;
  } else {
    vB = Normalize(Cross(vU, vN));
    if (Dot(vB, vV) < -0.001f) vB = -vB;
    vA = Normalize(Cross(vN, vB));
    if (Dot(vA, vU) < -0.001f) vA = -vA;
  }
  const Vector3f vT = Normalize(vB);
  const Vector3f vS = Normalize(vA);
  // Determinant of the rows t, s, n.
  const FLOAT fDet = Dot(vT, Cross(vS, vN));
  return Vector4f(vT.x, vT.y, vT.z, fDet < 0.0f ? -1.0f : 1.0f);
}

void mthSwingTwistDecompose(const Quaternion &q, FLOAT &fTwist, Vector2f &vSwing) {
  // Treats q as the twist applied first, then the swing. A quarter turn about X, (0.7071, 0, 0,
  // 0.7071), gives twist 0 and swing (pi/2, 0).
  fTwist = 2.0f * std::atan2(q.z, q.w);
  // Half the swing angle, and the ratio of the vector part's length to it.
  const FLOAT fHalfSwing = std::atan2(std::sqrt(q.x * q.x + q.y * q.y), std::sqrt(q.z * q.z + q.w * q.w));
  // The ratio tends to 1 as the swing vanishes; using 1 there avoids 0 / 0.
  const FLOAT fH = std::fabs(fHalfSwing) < 1e-5f ? 1.0f : std::sin(fHalfSwing) / fHalfSwing;
  const FLOAT fC = std::cos(fTwist * 0.5f);
  const FLOAT fS = std::sin(fTwist * 0.5f);
  const FLOAT fK = 2.0f / fH;
  vSwing = Vector2f(fK * (q.x * fC - q.y * fS), fK * (q.x * fS + q.y * fC));
}
