#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cmath>
#include <numbers>

namespace {
FLOAT ScatterBetween(FLOAT fMin, FLOAT fMax) { return fMin + (fMax - fMin) * mthRndF(); }
FLOAT ScatterRadians(FLOAT fDegrees) { return fDegrees * (std::numbers::pi_v<FLOAT> / 180.0f); }
}  // namespace

Matrix33f CShooterEntity::ScatterShot(const Matrix33f &mRotation, FLOAT fPatternX, FLOAT fPatternY) {
  FLOAT fOffsetX, fOffsetY;
  const BOOL bRing = en_fScatteringDistance > 0.001f && (en_fScatteringRangeMax != 0.0f || en_fScatteringRangeMin != 0.0f);
  if (bRing) {
    // The ring's radii are measured at the scattering distance; at one
    // metre they are the tangent offsets.
    const FLOAT fRadius = ScatterBetween(en_fScatteringRangeMin / en_fScatteringDistance,
                                        en_fScatteringRangeMax / en_fScatteringDistance);
    const FLOAT fAngle = mthRndF() * 2.0f * std::numbers::pi_v<FLOAT>;
    fOffsetX = fRadius * std::cos(fAngle);
    fOffsetY = fRadius * std::sin(fAngle);
  } else {
    fOffsetX = std::tan(ScatterRadians(ScatterBetween(en_fMinScatteringHeading, en_fMaxScatteringHeading)));
    fOffsetY = std::tan(ScatterRadians(ScatterBetween(en_fMinScatteringPitch, en_fMaxScatteringPitch)));
  }
  const Vector3f vLocal(fPatternX + fOffsetX, fPatternY + fOffsetY, -1.0f);
  const Vector3f vDirection = Normalize(vLocal);
  // An offset that is not a number leaves the shot as it was aimed.
  if (!(std::isfinite(vDirection.x) && std::isfinite(vDirection.y) && std::isfinite(vDirection.z))) {
    return mRotation;
  }
  return mRotation * shoRotationFacing(vDirection);
}
