#pragma once
// A model made in code for hovercraft: its mechanisms are a flat box body
// (2 x 0.5 x 3, the jets 1 m ahead and behind reaching 1.5 m down):
// "Default" and "Hover" on a hovercraft joint, "Ground" without a joint and
// "Wheels" on a linear motion joint. Upright on the floor with the default
// spring it floats at 1 m. Header only: the tests and the fuzz entry point
// build the same craft.

#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

// The hull: a flat box in the part "Main".
inline CMechanismTemplate *hcmNewHullTemplate(const char *strName, CJointTemplate *pjt) {
  return tstNewBoxMechanismTemplate(strName, "Main", Vector3f(2.0f, 0.5f, 3.0f), pjt);
}

inline CHovercraftJointTemplate *hcmNewJets(void) {
  CHovercraftJointTemplate *pjt = new (mdTypeOf<CHovercraftJointTemplate>()) CHovercraftJointTemplate;
  pjt->jt_fMaxHeightFront = 1.5f;
  pjt->jt_fMaxHeightRear = 1.5f;
  return pjt;
}

inline Ptr<CModelConfiguration> tstHovercraftModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(hcmNewHullTemplate("Default", hcmNewJets()));
  pmth->mts_cmtMechanisms.Add(hcmNewHullTemplate("Hover", hcmNewJets()));
  pmth->mts_cmtMechanisms.Add(hcmNewHullTemplate("Ground", nullptr));
  pmth->mts_cmtMechanisms.Add(
    hcmNewHullTemplate("Wheels", new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
