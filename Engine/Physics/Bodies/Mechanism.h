#pragma once
// CMechanism: bodies joined into one moving thing (a vehicle, a ragdoll). What
// entities read of it: its mass and its velocity.

#include "Engine/Base/Types.h"
#include "Engine/Base/DynamicContainer.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Reflection/MetaAllocated.h"

class CBody;

class CMechanism : public CMetaAllocated {
public:
  CDynamicContainer<CBody> mech_cbdBodies;  // not owned

  virtual ~CMechanism() = default;
  // The sum of the bodies' masses.
  FLOAT GetMass(void) const;
  // The velocity of the centre of mass (momentum over mass); zero without mass.
  Vector3f GetLinearVelocity(void) const;
};
