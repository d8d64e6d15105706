#pragma once
// CBody: a rigid body of the physics domain, an aspect of its entity. What
// the entity framework uses of it: its mass and velocities, and impulses
// applied at a point, which the body keeps until the physics step of its
// domain integrates them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/World/Aspects/Aspect.h"

class CBody : public CAspect {
public:
  FLOAT bo_fMass = 1.0f;
  Vector3f bo_vLinearVelocity = Vector3f(0, 0, 0);
  Vector3f bo_vAngularVelocity = Vector3f(0, 0, 0);
  // Sums of the impulses applied since the last physics step: the linear
  // impulse, and its moment about the body's position.
  Vector3f bo_vPendingImpulse = Vector3f(0, 0, 0);
  Vector3f bo_vPendingAngularImpulse = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  Vector3f GetLinearVelocity(void) const override { return bo_vLinearVelocity; }
  Vector3f GetAngularVelocity(void) const override { return bo_vAngularVelocity; }

  // An impulse at a point in absolute space, for the next physics step.
  void ApplyImpulse(const Vector3f &vPosition, const Vector3f &vImpulse);
};
