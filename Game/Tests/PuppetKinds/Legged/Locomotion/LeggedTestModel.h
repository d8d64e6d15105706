#pragma once
// A model made in code for walkers: its mechanism "Default" is one box body
// that only moves (it never turns over) on a linear motion joint, the root
// joint the legged drive steers. The box's bottom is at the model's origin
// when bFeetAtOrigin; else the box is centred on it.

#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Reflection/Values/ValueOperations.h"

inline Ptr<CModelConfiguration> tstLeggedBoxModel(FLOAT fSize, BOOL bFeetAtOrigin = FALSE) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(fSize);
  CMechanismTemplate *pmt = pmc->mc_pmthMechanisms->mts_cmtMechanisms[0];
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mdDeleteObject(mpt.mpt_pbtBody->mdGetDataType(), mpt.mpt_pbtBody);
  mpt.mpt_pbtBody = new (mdTypeOf<CHybridBodyTemplate>()) CHybridBodyTemplate;
  mpt.mpt_pjtJoint = new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate;
  if (bFeetAtOrigin) mpt.mpt_astShapes[0].mst_phtHull->hut_qvRelPlacement.v = Vector3f(0, fSize * 0.5f, 0);
  return pmc;
}
