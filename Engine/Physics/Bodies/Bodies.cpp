/*
 * Finds the body behind an aspect and describes the body classes to the reflection system. The
 * flag and member tables feed one record table, which a single declare block registers, and the
 * mdGetDataType overrides return the reflected type of an object's own class.
 */
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/Declare.h"

CBody *phyGetBodyOfAspect(CAspect *pas) {
  if (CBody *pbd = dynamic_cast<CBody *>(pas)) return pbd;
  // A hull attached to no body gives null here; a null aspect fails both casts and ends at the
  // last return.
  if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu->GetBody();
  return nullptr;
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
  {ASF_NOCONTACTNOTIFY, "ASF_NOCONTACTNOTIFY", nullptr},
};
// mdByIndex(0) means the record numbered 0 in _adrBodies, CJoint*; renumbering one side without
// the other would give bo_pjoFirst the wrong type.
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
// The three kinds add no fields to CBody, so their records name only the base and list no members.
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
