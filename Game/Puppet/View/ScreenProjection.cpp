/*
 * Projects world points to pixels in two steps, first into clip space, where points outside the
 * view are refused, then by the division by w onto the screen. The rounding overload builds on the
 * other one, and two separate checks find matrices and placements holding infinities or values
 * that are not numbers.
 */
#include "Game/Puppet/View/ScreenProjection.h"
#include <cmath>

BOOL mthIsMatrixFinite(const Matrix34f &m) {
  const FLOAT af[12] = {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

BOOL mthIsPlacementFinite(const QuatVect &qv) {
  const FLOAT af[7] = {qv.q.x, qv.q.y, qv.q.z, qv.q.w, qv.v.x, qv.v.y, qv.v.z};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

BOOL scrProjectToScreen(const Matrix34f &mView, const Matrix44f &mProjection, const Vector3f &vPoint,
                        const Vector2f &vScreenSize, Vector2f &vScreen) {
  const Vector3f v = mView.TransformPoint(vPoint);
  const Vector4f vClip = mProjection * Vector4f(v.x, v.y, v.z, 1.0f);
  const FLOAT fW = vClip.w;
  // Also false for a w of 0 or below and for values that are not numbers.
  if (!(vClip.x >= -fW && vClip.x <= fW && vClip.y >= -fW && vClip.y <= fW && vClip.z >= -fW && vClip.z <= fW)) {
    return FALSE;
  }
  // A point whose x, y, z and w are all 0 passes the comparisons above; this keeps it from the
  // division.
  if (!(fW > 0.0f)) return FALSE;
  vScreen.x = (vClip.x / fW + 1.0f) * 0.5f * vScreenSize.x;
  // Clip space points up and pixels count down, hence the flip: y / w of 0.5 on a height of 600
  // gives 150.
  vScreen.y = (1.0f - vClip.y / fW) * 0.5f * vScreenSize.y;
  return TRUE;
}

BOOL scrProjectToScreen(const Matrix34f &mView, const Matrix44f &mProjection, const Vector3f &vPoint,
                        const Vector2f &vScreenSize, PIX &pixX, PIX &pixY) {
  Vector2f vScreen(0.0f, 0.0f);
  if (!scrProjectToScreen(mView, mProjection, vPoint, vScreenSize, vScreen)) return FALSE;
  pixX = (PIX)std::lround(vScreen.x);
  pixY = (PIX)std::lround(vScreen.y);
  return TRUE;
}
