// Where a puppet faces and looks, as the charges and turns ask it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include <cmath>

// Within this of a direction (cos 20 degrees) a puppet faces it.
static constexpr FLOAT PUP_FACING_COSINE = 0.93969f;

static Vector3f FacingHorizontal(Vector3f v) {
  v.y = 0.0f;
  return v;
}

void CPuppetEntity::LookAtPoint(const Vector3f &vPoint) {
  // Without the arrival test: a charge never stops on its point.
  SetGoalPointPassThroughNow(vPoint);
}

BOOL CPuppetEntity::IsFacingDirection(const Vector3f &vDirection) {
  const Vector3f vFlat = FacingHorizontal(vDirection);
  if (LengthSquared(vFlat) < 1e-12f) return TRUE;
  return Dot(GetFrontDir(), Normalize(vFlat)) >= PUP_FACING_COSINE;
}

FLOAT CPuppetEntity::GetAngleToLookTarget(void) {
  CEntity *penTarget = en_henLookTarget.Get();
  if (penTarget == nullptr) return 0.0f;
  const Vector3f vFront = GetFrontDir();
  const Vector3f vTo = FacingHorizontal(penTarget->GetPlacement().v - GetPlacement().v);
  if (LengthSquared(vFront) < 1e-12f || LengthSquared(vTo) < 1e-12f) return 0.0f;
  // Heading grows to the left (about +y), as the placements' angles do.
  const FLOAT fAngle = std::atan2(Cross(vFront, vTo).y, Dot(vFront, vTo));
  return std::isfinite(fAngle) ? fAngle : 0.0f;
}

FLOAT CPuppetEntity::GetMaxRunSpeed(void) {
  const FLOAT fSpeed = GetMaxSpeed();
  return std::isfinite(fSpeed) ? fSpeed : 0.0f;
}
