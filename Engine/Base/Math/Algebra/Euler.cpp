/*
 * Converts angles to a rotation matrix and back. The second function reads elements the first one
 * writes, so signs and places must change together.
 */
#include "Engine/Base/Math/Algebra/Euler.h"
#include <algorithm>
#include <cmath>

Matrix33f mthAnglesToMatrix(const Vector3f &vAngles) {
  const FLOAT sH = std::sin(vAngles.x), cH = std::cos(vAngles.x);
  const FLOAT sP = std::sin(vAngles.y), cP = std::cos(vAngles.y);
  const FLOAT sB = std::sin(vAngles.z), cB = std::cos(vAngles.z);
  return Matrix33f(cB * cH + sP * sH * sB, sP * sH * cB - cH * sB, sH * cP,
                   sB * cP, cB * cP, -sP,
                   sB * sP * cH - sH * cB, sH * sB + cB * sP * cH, cH * cP);
}

Vector3f mthMatrixToAngles(const Matrix33f &m) {
  // m12 = -sin(pitch), m02/m22 = tan(heading), m10/m11 = tan(bank).
  const FLOAT fSinP = std::clamp(-m.m12, -1.0f, 1.0f);
  const FLOAT fPitch = std::asin(fSinP);
  // The root is cos(pitch), a factor of m02, m22, m10 and m11; near 0 it leaves atan2 little but
  // rounding noise.
  if (std::sqrt(1.0f - fSinP * fSinP) < 0.001f) {
    // With bank 0, m00 = cos(heading) and m20 = -sin(heading).
    return Vector3f(std::atan2(-m.m20, m.m00), fPitch, 0.0f);
  }
  return Vector3f(std::atan2(m.m02, m.m22), fPitch, std::atan2(m.m10, m.m11));
}
