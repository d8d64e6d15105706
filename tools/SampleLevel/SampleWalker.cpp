#include "tools/SampleLevel/SampleWalker.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"

static constexpr FLOAT SMP_WALKER_WIDTH = 0.8f;

// The walker's model, a resource of the file: the unit cube of the default
// mesh (so that it shows) over the capsule.
static CModelConfiguration *NewWalkerModel(CResourceFile *prf) {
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
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_CAPSULE, SMP_WALKER_WIDTH, SMP_WALKER_HEIGHT, 0.0f);
  // The capsule stands on the placement: a legged puppet's placement is at
  // its feet.
  pht->hut_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, SMP_WALKER_HEIGHT * 0.5f, 0));
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  const FLOAT fHalfWidth = SMP_WALKER_WIDTH * 0.5f, fHalfHeight = SMP_WALKER_HEIGHT * 0.5f;
  pmc->SetBoundingBox(Box3f(-fHalfWidth, 0.0f, -fHalfWidth, fHalfWidth, 2.0f * fHalfHeight, fHalfWidth));
  prf->AssignResourceID(pmesh, -1);
  prf->AssignResourceID(pmth, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

CResourceFile *smpNewWalkerParamsFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_WALKER_PARAMS_FILE);
  CLeggedPuppetParams *plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  plpp->pp_phpHealth.php_slMaxHealth = 100;
  plpp->pp_pbpBody.pbp_pmcModel = NewWalkerModel(prf);
  prf->AssignResourceID(plpp, -1);
  prf->SetDefaultResource(plpp);
  return prf;
}
