#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include <algorithm>
#include <cmath>

Vector3f mthQuaternionToAngles(const Quaternion &q) {
  const FLOAT x = q.x, y = q.y, z = q.z, w = q.w;
  // sin(pitch) is -m12 of the rotation matrix.
  const FLOAT fSinP = 2.0f * (w * x - y * z);
  const FLOAT fPitch = std::asin(std::clamp(fSinP, -1.0f, 1.0f));

  const FLOAT m00 = 1.0f - 2.0f * (y * y + z * z);
  const FLOAT m01 = 2.0f * (x * y - w * z);
  const FLOAT m02 = 2.0f * (x * z + w * y);
  const FLOAT m10 = 2.0f * (x * y + w * z);
  const FLOAT m11 = 1.0f - 2.0f * (x * x + z * z);
  const FLOAT m22 = 1.0f - 2.0f * (x * x + y * y);

  const FLOAT fE = std::clamp(2.0f * (y * z - w * x), -1.0f, 1.0f);
  if (std::sqrt(1.0f - fE * fE) < 0.001f) {
    // Looking straight up or down: heading and bank turn about one axis.
    return Vector3f(std::atan2(m01 / fSinP, m00), fPitch, 0.0f);
  }
  return Vector3f(std::atan2(m02, m22), fPitch, std::atan2(m10, m11));
}
