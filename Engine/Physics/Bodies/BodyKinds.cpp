/*
 * Sets the mass, inertia and degrees of freedom that CBody's impulse and energy code works from.
 */
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

void CDynamicBody::SetMass(const CPrimitiveDesc &pdShape, FLOAT fMass) {
  bo_fMass = fMass;
  pdShape.GetInertia(fMass, bo_vI);
}

Matrix33f CDynamicBody::GetInertiaTensor(void) const { return Matrix33f(bo_vI.x, 0, 0, 0, bo_vI.y, 0, 0, 0, bo_vI.z); }

Matrix33f CDynamicBody::GetInverseInertiaTensor(void) const {
  return Matrix33f(1.0f / bo_vI.x, 0, 0, 0, 1.0f / bo_vI.y, 0, 0, 0, 1.0f / bo_vI.z);
}

CKinematicBody::CKinematicBody() {
  bo_vI = Vector3f(0, 0, 0);
  as_ulFlags |= ASF_KINEMATIC | ASF_NOGRAVITY;
}

void CKinematicBody::SetMass(const CPrimitiveDesc &, FLOAT fMass) {
  bo_fMass = fMass;
  bo_vI = Vector3f(0, 0, 0);
}

// The inherited inverse inertia is zero too, so ApplyImpulse changes neither velocity.
Matrix33f CKinematicBody::GetInverseMassMatrix(void) const { return Matrix33f(0, 0, 0, 0, 0, 0, 0, 0, 0); }

// With 3, ApplyEnergy skips its lever branch and puts all the energy into translation.
CHybridBody::CHybridBody() { bo_iDof = 3; }
