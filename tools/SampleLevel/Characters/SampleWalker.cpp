#include "tools/SampleLevel/Characters/SampleWalker.h"
#include "tools/SampleLevel/Core/SampleLooks.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"

static constexpr FLOAT SMP_WALKER_WIDTH = 0.8f;
// The name of the hunter's record in the walker's file.
#define SMP_HUNTER_PARAMS_NAME "HunterParams"

// A legged model, a resource of the file: the figure's mesh over the
// capsule, standing on the model's origin.
static CModelConfiguration *NewLeggedModel(CResourceFile *prf, const SSampleFigure &sf) {
  CMechanismTemplate *pmt = lgdNewCapsuleMechanismTemplate(IDENT("Default"), SMP_WALKER_WIDTH, SMP_WALKER_HEIGHT);
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CMesh *pmesh = smpNewFigureMesh(prf, sf);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  const FLOAT fHalfWidth = SMP_WALKER_WIDTH * 0.5f, fHalfHeight = SMP_WALKER_HEIGHT * 0.5f;
  pmc->SetBoundingBox(Box3f(-fHalfWidth, 0.0f, -fHalfWidth, fHalfWidth, 2.0f * fHalfHeight, fHalfWidth));
  prf->AssignResourceID(pmth, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// Legged parameters with their defaults, 100 health and the model.
static CLeggedPuppetParams *NewLeggedParams(CResourceFile *prf, CModelConfiguration *pmc) {
  CLeggedPuppetParams *plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  plpp->pp_phpHealth.php_slMaxHealth = 100;
  plpp->pp_pbpBody.pbp_pmcModel = pmc;
  prf->AssignResourceID(plpp, -1);
  return plpp;
}

CResourceFile *smpNewWalkerParamsFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_WALKER_PARAMS_FILE);
  // The walker: a slender figure in blue with light stripes.
  const SSampleFigure sfWalker = {0.0f, SMP_WALKER_HEIGHT, 0.7f, FALSE, FALSE, SMP_WALKER_LOOK};
  CLeggedPuppetParams *plpp = NewLeggedParams(prf, NewLeggedModel(prf, sfWalker));
  prf->SetDefaultResource(plpp);
  // The hunter: broad, crimson with dark rosettes, horned and clawed, its
  // eyes glowing red.
  const SSampleFigure sfHunter = {0.0f, SMP_WALKER_HEIGHT, 0.82f, TRUE, FALSE, SMP_HUNTER_LOOK};
  CLeggedPuppetParams *plppHunter = NewLeggedParams(prf, NewLeggedModel(prf, sfHunter));
  plppHunter->rs_idName = IDENT(SMP_HUNTER_PARAMS_NAME);
  return prf;
}

CLeggedPuppetParams *smpGetHunterParams(CResourceFile *prfWalker) {
  return static_cast<CLeggedPuppetParams *>(prfWalker->GetResourceByName(SMP_HUNTER_PARAMS_NAME).Get());
}
