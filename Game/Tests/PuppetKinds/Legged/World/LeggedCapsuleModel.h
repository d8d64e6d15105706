#pragma once
// A model made in code for legged puppets: its mechanism "Default" is one
// upright dynamic capsule standing on the placement (the placement is at the
// feet, as the legged drive's rays and view heights expect), held by a linear motion joint
// as the root joint, which the legged locomotion drives. Header only: the
// tests, the benchmark and the fuzz entry point build the same body.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

constexpr FLOAT LCM_RADIUS = 0.4f;
constexpr FLOAT LCM_HEIGHT = 1.8f;  // caps included

inline Ptr<CModelConfiguration> tstLeggedCapsuleModel(void) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  CDynamicBodyTemplate *pbt = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  // The joint moves the body; friction at the feet would tip it over.
  pbt->bot_fFrictionMultiplier = 0.0f;
  mpt.mpt_pbtBody = pbt;
  mpt.mpt_pjtJoint = new (mdTypeOf<CLinearMotionJointTemplate>()) CLinearMotionJointTemplate;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_CAPSULE, LCM_RADIUS * 2.0f, LCM_HEIGHT, 0.0f);
  pht->hut_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, LCM_HEIGHT * 0.5f, 0));
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
