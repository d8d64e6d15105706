/*
 * Builds in memory the resource file that describes the walker, with legged puppet parameters as
 * its default resource. smpNewWalkerParamsFile makes and names the file, and NewWalkerModel puts
 * the mesh, the mechanism holder and the model into it. The parameters then point at that model
 * and get their own ID last. The caller receives the finished file; nothing is written to disk
 * here.
 */
#include "tools/SampleLevel/SampleWalker.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"

static constexpr FLOAT SMP_WALKER_WIDTH = 0.8f;

// The walker's model, a resource of the file: the unit cube of the default
// mesh (so that it shows) over the capsule.
static CModelConfiguration *NewWalkerModel(CResourceFile *prf) {
  CMechanismTemplate *pmt = lgdNewCapsuleMechanismTemplate(IDENT("Default"), SMP_WALKER_WIDTH, SMP_WALKER_HEIGHT);
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  const FLOAT fHalfWidth = SMP_WALKER_WIDTH * 0.5f, fHalfHeight = SMP_WALKER_HEIGHT * 0.5f;
  // The box stands on the model's origin: with a width of 0.8 it runs from -0.4 to 0.4 in x and z,
  // and in y from 0 to the full height.
  pmc->SetBoundingBox(Box3f(-fHalfWidth, 0.0f, -fHalfWidth, fHalfWidth, 2.0f * fHalfHeight, fHalfWidth));
  // The mechanism template gets no ID of its own, since it is reached through its holder.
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
