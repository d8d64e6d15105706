#pragma once
// A model made in code for legged puppets: its mechanism "Default" is the
// plain walking body, an upright capsule on a linear motion joint. Header
// only: the tests, the benchmark and the fuzz entry point build the same
// body.

#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"

constexpr FLOAT LCM_RADIUS = 0.4f;
constexpr FLOAT LCM_HEIGHT = 1.8f;  // caps included

inline Ptr<CModelConfiguration> tstLeggedCapsuleModel(void) {
  CMechanismTemplate *pmt = lgdNewCapsuleMechanismTemplate(IDENT("Default"), LCM_RADIUS * 2.0f, LCM_HEIGHT);
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
