#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"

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

CDataType *CDynamicBody::mdGetDataType(void) const { return mdTypeOf<CDynamicBody>(); }
CDataType *CKinematicBody::mdGetDataType(void) const { return mdTypeOf<CKinematicBody>(); }
CDataType *CHybridBody::mdGetDataType(void) const { return mdTypeOf<CHybridBody>(); }

static constexpr SDeclEnumEntry _adeeBodyAspectFlags[] = {
  {ASF_NOGRAVITY, "ASF_NOGRAVITY", nullptr},
  {ASF_UNUSED, "ASF_UNUSED", nullptr},
  {ASF_QUICKSLEEP, "ASF_QUICKSLEEP", nullptr},
  {ASF_KINEMATIC, "ASF_KINEMATIC", nullptr},
  {ASF_DAMPING, "ASF_DAMPING", nullptr},
  {ASF_JUSTSLEPT, "ASF_JUSTSLEPT", nullptr},
  {ASF_RANDOMFRICTION, "ASF_RANDOMFRICTION", nullptr},
  {ASF_STICKTOFLOOR, "ASF_STICKTOFLOOR", nullptr},
  {ASF_ROOTCONTROLSSLEEPING, "ASF_ROOTCONTROLSSLEEPING", nullptr},
  {ASF_FALLPROTECTION, "ASF_FALLPROTECTION", nullptr},
};
static constexpr SDeclMember _admBody[] = {
  MD_MEMBER(CBody, bo_pjoFirst, mdByIndex(0)),
  MD_MEMBER(CBody, bo_pmchMechanism, mdByIndex(1)),
  MD_MEMBER(CBody, bo_iMechanismPart, "INDEX"),
  MD_MEMBER(CBody, bo_fMass, "FLOAT"),
  MD_MEMBER(CBody, bo_vI, "Vector3f"),
  MD_MEMBER(CBody, bo_vVelocity, "Vector3f"),
  MD_MEMBER(CBody, bo_vAngVelocity, "Vector3f"),
  MD_MEMBER(CBody, bo_vForce, "Vector3f"),
  MD_MEMBER(CBody, bo_vTorque, "Vector3f"),
  MD_MEMBER(CBody, bo_iDof, "INDEX"),
  MD_MEMBER(CBody, bo_tmLastMove, "Time"),
  MD_MEMBER(CBody, bo_fFrictionMultiplier, "FLOAT"),
  MD_MEMBER(CBody, bo_fBounceMultiplier, "FLOAT"),
  MD_MEMBER(CBody, bo_fGravityMultiplier, "FLOAT"),
};
static constexpr SDeclRecord _adrBodies[] = {
  mdPointerType(0, "CJoint*", "CJoint"),
  mdPointerType(1, "CMechanism*", "CMechanism"),
  mdFlagSet<BodyAspectFlags>("BodyAspectFlags", _adeeBodyAspectFlags),
  mdStruct<CBody>("CBody").Base("CAspect").Members(_admBody),
  mdStruct<CDynamicBody>("CDynamicBody").Base("CBody"),
  mdStruct<CKinematicBody>("CKinematicBody").Base("CBody"),
  mdStruct<CHybridBody>("CHybridBody").Base("CBody"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Bodies", _adrBodies);

BOOL CMechanism::IsRelatedTo(const CMechanism *pmchOther) const {
  if (pmchOther == nullptr) return FALSE;
  if (mch_hmchParentMechanism.Get() == pmchOther || pmchOther->mch_hmchParentMechanism.Get() == this) return TRUE;
  return mch_cmechIgnoreList.Contains(pmchOther) || pmchOther->mch_cmechIgnoreList.Contains(this);
}
