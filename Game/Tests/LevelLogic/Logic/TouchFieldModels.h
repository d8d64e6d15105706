#pragma once
// Touch-field models made in code, for the tests and the benchmark.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// A field model: an empty mesh, its box the given one about the origin, and
// a "Default" mechanism of one bodiless part whose hull is a primitive box
// of that size.
inline Ptr<CModelConfiguration> tftNewBoxFieldModel(const Vector3f &vSize) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  pmc->SetBoundingBox(Box3f(-vSize / 2.0f, vSize / 2.0f));
  return pmc;
}

