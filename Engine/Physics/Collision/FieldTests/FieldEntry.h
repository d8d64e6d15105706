#pragma once
// The record that a field pair handler leaves in its collision thread
// context for the main thread to apply to a body.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

class CHull;
class CPrimitiveHull;

// What an entry applies: a force field's push (velocities set, force added,
// owner told) or a fluid's lift and drag (force and torque added).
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
};
