#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

CMechanismTemplate *lgdNewCapsuleMechanismTemplate(const IDENT &idName, FLOAT fWidth, FLOAT fHeight) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = idName;
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  // The joint's rows hold translation only, and a turning body would tip
  // over from any push above or below its centre: it only translates.
  CHybridBodyTemplate *pbt = new (mdTypeOf<CHybridBodyTemplate>()) CHybridBodyTemplate;
  // The joint moves the body; friction at the feet would brake it.
  pbt->bot_fFrictionMultiplier = 0.0f;
  mpt.mpt_pbtBody = pbt;
  mpt.mpt_pjtJoint = new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_CAPSULE, fWidth, fHeight, 0.0f);
  pht->hut_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, fHeight * 0.5f, 0));
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  return pmt;
}
