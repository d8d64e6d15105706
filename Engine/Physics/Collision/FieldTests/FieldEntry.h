#pragma once
// The record that a field pair handler leaves in its collision thread
// context for the main thread to apply to a body.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CHull;
class CPrimitiveHull;

// What an entry applies: a force field's push (velocities set, force added,
// owner told) or a fluid's lift and drag (force and torque added, velocities
// damped, the fluid's submersion lists filled).
enum FieldEntryKind : INDEX {
  FEK_FORCEFIELD = 0,
  FEK_FLUID = 1,
};

// One record of a field handler for one primitive hull and one field.
struct SFieldEntry {
  FieldEntryKind fe_eKind = FEK_FORCEFIELD;
  CPrimitiveHull *fe_phuPrimitive = nullptr;
  CHull *fe_phuField = nullptr;
  Vector3f fe_vForce = Vector3f(0, 0, 0);
  Vector3f fe_vLinearVelocity = Vector3f(0, 0, 0);   // force fields: the new one
  Vector3f fe_vAngularVelocity = Vector3f(0, 0, 0);  // force fields: the new one
  Vector3f fe_vNotifiedForce = Vector3f(0, 0, 0);    // for the owner; force fields
  Vector3f fe_vTorque = Vector3f(0, 0, 0);           // fluids
  // Fluids: a simulation timer ran, so the force, the torque and the damping
  // reach the body and the hull counts as submerged when it has an owner.
  BOOL fe_bTimed = FALSE;
  FLOAT fe_fDamping = 1.0f;                          // fluids: factor of x and z velocities
  FLOAT fe_fRatio = 0.0f;                            // fluids: share of the hull's volume
  FLOAT fe_fDepth = 0.0f;                            // fluids: of the deepest submerged point
  Vector3f fe_vBuoyancyCenter = Vector3f(0, 0, 0);   // fluids
};
