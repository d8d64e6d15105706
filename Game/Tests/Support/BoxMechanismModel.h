#pragma once
// A model made in code whose mechanism "Default" is one dynamic box: what
// debris and other physical pieces need of a model.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

// A mechanism template of one dynamic box body of that size in the part
// of that name, on the joint template when one is given (it takes it).
inline CMechanismTemplate *tstNewBoxMechanismTemplate(const char *strName, const char *strPart, const Vector3f &vSize,
                                                      CJointTemplate *pjt = nullptr) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT(strPart);
  mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  mpt.mpt_pjtJoint = pjt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  return pmt;
}

inline Ptr<CModelConfiguration> tstBoxMechanismModel(FLOAT fSize) {
  CMechanismTemplate *pmt = tstNewBoxMechanismTemplate("Default", "Root", Vector3f(fSize, fSize, fSize));
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
