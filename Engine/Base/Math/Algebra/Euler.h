#pragma once
// Euler angles (heading, pitch, bank) in radians, stored in a Vector3f's x, y
// and z. Heading turns about +Y, pitch about +X, bank about +Z; bank is
// applied first: R = Ry(heading) * Rx(pitch) * Rz(bank). +Y is up, -Z forward.

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <cmath>

Matrix33f mthAnglesToMatrix(const Vector3f &vAngles);
// q = qH * qP * qB. Inline, as callers convert angles in their inner loops
// (animation, placements, scripts) and the call costs a fifth of the work.
inline Quaternion mthAnglesToQuaternion(const Vector3f &vAngles) {
  // qH = (0, sH, 0, cH), qP = (sP, 0, 0, cP) and qB = (0, 0, sB, cB) (half
  // angles), multiplied out.
  const FLOAT fH = vAngles.x * 0.5f, fP = vAngles.y * 0.5f, fB = vAngles.z * 0.5f;
  const FLOAT sH = std::sin(fH), cH = std::cos(fH);
  const FLOAT sP = std::sin(fP), cP = std::cos(fP);
  const FLOAT sB = std::sin(fB), cB = std::cos(fB);
  const FLOAT cHsP = cH * sP, sHcP = sH * cP, cHcP = cH * cP, sHsP = sH * sP;
  return Quaternion(cHsP * cB + sHcP * sB, sHcP * cB - cHsP * sB, cHcP * sB - sHsP * cB, cHcP * cB + sHsP * sB);
}
// The heading and pitch of a unit direction, bank 0; straight up or down
// (beyond 0.99999) has heading 0.
inline Vector3f mthDirectionToAngles(const Vector3f &vDirection) {
  const FLOAT fPitch = std::asin(vDirection.y < -1.0f ? -1.0f : (vDirection.y > 1.0f ? 1.0f : vDirection.y));
  FLOAT fHeading = 0.0f;
  if (!(vDirection.y > 0.99999f || vDirection.y < -0.99999f)) fHeading = std::atan2(-vDirection.x, -vDirection.z);
  return Vector3f(fHeading, fPitch, 0.0f);
}
// The forward (-Z) axis of a heading and pitch: (-cos P sin H, sin P, -cos P cos H).
inline Vector3f mthAnglesToDirection(const Vector3f &vAngles) {
  const FLOAT cP = std::cos(vAngles.y);
  return Vector3f(-cP * std::sin(vAngles.x), std::sin(vAngles.y), -cP * std::cos(vAngles.x));
}
// The rotation whose forward axis (-Z) is the unit direction: its heading
// and pitch, no bank; straight up or down has heading 0.
inline Quaternion mthFacingQuaternion(const Vector3f &vDirection) {
  return mthAnglesToQuaternion(mthDirectionToAngles(vDirection));
}
// Angles of a rotation matrix, pitch in [-pi/2, pi/2]. Within about 0.001 of
// straight up or down heading and bank turn about the same axis; the whole
// turn is then given to the heading and bank is 0.
Vector3f mthMatrixToAngles(const Matrix33f &m);
