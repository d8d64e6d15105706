#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/Hull.h"
#include "Engine/Physics/Bodies/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"

void CBody::ApplyImpulse(const Vector3f &vPosition, const Vector3f &vImpulse) {
  bo_vPendingImpulse += vImpulse;
  bo_vPendingAngularImpulse += Cross(vPosition - as_qvAbsPlacement.v, vImpulse);
}

CBody *phyGetBodyOfAspect(CAspect *pas) {
  if (CBody *pbd = dynamic_cast<CBody *>(pas)) return pbd;
  if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu->GetBody();
  return nullptr;
}

FLOAT CMechanism::GetMass(void) const {
  FLOAT fMass = 0.0f;
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) fMass += pbd->bo_fMass;
  }
  return fMass;
}

Vector3f CMechanism::GetLinearVelocity(void) const {
  Vector3f vMomentum(0, 0, 0);
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) vMomentum += pbd->bo_vVelocity * pbd->bo_fMass;
  }
  const FLOAT fMass = GetMass();
  return fMass > 0.0f ? vMomentum * (1.0f / fMass) : Vector3f(0, 0, 0);
}

CDataType *CBody::mdGetDataType(void) const { return mdTypeOf<CBody>(); }
CDataType *CHull::mdGetDataType(void) const { return mdTypeOf<CHull>(); }

static constexpr SDeclRecord _adrBodies[] = {
  mdStruct<CBody>("CBody").Base("CAspect"),
  mdStruct<CHull>("CHull").Base("CAspect"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Bodies", _adrBodies);
