/*
 * Fills perspective and orthographic matrices and reads frustum planes and distances back out of
 * them. Both perspective builders end in mthFrustumMatrix, the horizontal one by way of the
 * vertical one. Each plane is the fourth row plus or minus one of the others, normalised; the near
 * and far distances and the field of view tangent come from such planes, so they need a projection
 * alone, without a view multiplied in.
 */
#include "Engine/Base/Math/Algebra/Projection.h"
#include <algorithm>
#include <cmath>

static void SetZero(Matrix44f &m) {
  for (INDEX i = 0; i < 16; i++) (&m.m00)[i] = 0.0f;
}

void mthFrustumMatrix(Matrix44f &m, FLOAT l, FLOAT r, FLOAT t, FLOAT b, FLOAT n, FLOAT f) {
  SetZero(m);
  m.m00 = 2.0f * n / (r - l);
  m.m02 = (r + l) / (r - l);
  m.m11 = 2.0f * n / (t - b);
  m.m12 = (t + b) / (t - b);
  m.m22 = -(f + n) / (f - n);
  m.m23 = -2.0f * f * n / (f - n);
  // Clip w becomes -z, the distance in front of the eye; m33 stays 0 from the clearing.
  m.m32 = -1.0f;
}

void mthPerspectiveFromVerticalFOV(Matrix44f &m, FLOAT fFOV, FLOAT fAspect, FLOAT fNear, FLOAT fFar) {
  const FLOAT fTop = std::tan(fFOV / 2.0f) * fNear;
  const FLOAT fRight = fTop * fAspect;
  mthFrustumMatrix(m, -fRight, fRight, fTop, -fTop, fNear, fFar);
}

Matrix44f &mthPerspectiveFromHorizontalFOV(Matrix44f &m, FLOAT fHFOV, FLOAT fAspect, FLOAT fNear, FLOAT fFar) {
  // For 90 degrees: tan 45 is 1, divided by 16/9 gives 0.5625, so the vertical angle is about 58.7
  // degrees.
  const FLOAT fFOV = 2.0f * std::atan(std::tan(fHFOV / 2.0f) / (16.0f / 9.0f));
  mthPerspectiveFromVerticalFOV(m, fFOV, fAspect, fNear, fFar);
  return m;
}

void mthMakeOrthographicMatrix(Matrix44f &m, FLOAT l, FLOAT r, FLOAT t, FLOAT b, FLOAT n, FLOAT f) {
  SetZero(m);
  m.m00 = 2.0f / (r - l);
  m.m03 = -(r + l) / (r - l);
  m.m11 = 2.0f / (t - b);
  m.m13 = -(t + b) / (t - b);
  m.m22 = -2.0f / (f - n);
  m.m23 = -(f + n) / (f - n);
  m.m33 = 1.0f;
}

BOOL mthIsParallelProjection(const Matrix44f &m) {
  return m.m30 == 0.0f && m.m31 == 0.0f && m.m32 == 0.0f && m.m33 == 1.0f;
}

static Plane4f NormalisedPlane(const Vector4f &v) {
  const FLOAT fInv = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return Plane4f(v.x * fInv, v.y * fInv, v.z * fInv, v.w * fInv);
}

Plane4f mthGetLeftPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) + m.Row(0)); }
Plane4f mthGetRightPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) - m.Row(0)); }
Plane4f mthGetBottomPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) + m.Row(1)); }
Plane4f mthGetTopPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) - m.Row(1)); }
Plane4f mthGetNearPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) + m.Row(2)); }
Plane4f mthGetFarPlane(const Matrix44f &m) { return NormalisedPlane(m.Row(3) - m.Row(2)); }
FLOAT mthGetNearPlaneDistance(const Matrix44f &m) { return -mthGetNearPlane(m).w; }
FLOAT mthGetFarPlaneDistance(const Matrix44f &m) { return mthGetFarPlane(m).w; }
FLOAT mthGetHorizontalFOVTangent(const Matrix44f &m) {
  // In a symmetric perspective the left normal's x is the cosine of the half angle. The clamp
  // keeps rounding past 1 from making acos return NaN.
  return std::tan(std::acos(std::clamp(mthGetLeftPlane(m).x, -1.0f, 1.0f)));
}

Matrix44f mthProjectionWithDepthRange(const Matrix44f &m, FLOAT fNear, FLOAT fFar) {
  Matrix44f mOut = m;
  const FLOAT fRange = fFar - fNear;
  if (fRange == 0.0f) return mOut;
  // For a fourth row of (0, 0, -1, 0), near 1 and far 3, fH is 3 and fG is 1, so m22 = -2 and m23
  // = -3, as mthFrustumMatrix gives.
  const FLOAT fH = 2.0f * (m.m33 - fFar * m.m32) / fRange;
  const FLOAT fG = 2.0f * (m.m33 - fNear * m.m32) / fRange;
  mOut.m20 = 0.0f;
  mOut.m21 = 0.0f;
  mOut.m22 = -(fH + fG) * 0.5f;
  mOut.m23 = -(fNear * fH + fFar * fG) * 0.5f;
  return mOut;
}
