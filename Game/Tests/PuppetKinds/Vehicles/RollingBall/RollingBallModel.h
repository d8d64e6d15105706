#pragma once
// A model made in code for rolling balls: its mechanisms are a sphere body
// of radius 1 ("Main"): "Default" rolls on an angular motion joint and
// carries a hybrid-body seat ("Seat") on a ball joint at its centre; "Big"
// is the same with radius 1.5; "NoSeat" has no seat; "Box" rolls a box;
// "Stuck" has a sphere and a seat but no root joint. Header only: the tests
// and the fuzz entry point build the same ball.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

inline void rbmAddShape(CMechanismPartTemplate &mpt, const CPrimitiveDesc &pd) {
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = pd;
  mpt.mpt_astShapes[0].mst_phtHull = pht;
}

inline CMechanismTemplate *rbmNewBallTemplate(const char *strName, const CPrimitiveDesc &pdBall, BOOL bRootJoint, BOOL bSeat) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Main");
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  if (bRootJoint) mpt.mpt_pjtJoint = new (mdTypeOf<CAngularMotionJointTemplate>()) CAngularMotionJointTemplate;
  rbmAddShape(mpt, pdBall);
  if (bSeat) {
    mpt.mpt_aptChildren.New(1);
    CMechanismPartTemplate &mptSeat = mpt.mpt_aptChildren[0];
    mptSeat.mpt_idPartName = IDENT("Seat");
    mptSeat.mpt_pbtBody = new (mdTypeOf<CHybridBodyTemplate>()) CHybridBodyTemplate;
    mptSeat.mpt_pjtJoint = new (mdTypeOf<CBallJointTemplate>()) CBallJointTemplate;
    mptSeat.mpt_fRelativeMass = 0.1f;
    rbmAddShape(mptSeat, CPrimitiveDesc(PRT_BOX, 0.2f, 0.2f, 0.2f));
  }
  return pmt;
}

inline Ptr<CModelConfiguration> tstRollingBallModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  const CPrimitiveDesc pdSphere(PRT_SPHERE, 2.0f, 2.0f, 2.0f);
  pmth->mts_cmtMechanisms.Add(rbmNewBallTemplate("Default", pdSphere, TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(rbmNewBallTemplate("Big", CPrimitiveDesc(PRT_SPHERE, 3.0f, 3.0f, 3.0f), TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(rbmNewBallTemplate("NoSeat", pdSphere, TRUE, FALSE));
  pmth->mts_cmtMechanisms.Add(rbmNewBallTemplate("Box", CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f), TRUE, TRUE));
  pmth->mts_cmtMechanisms.Add(rbmNewBallTemplate("Stuck", pdSphere, FALSE, TRUE));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
