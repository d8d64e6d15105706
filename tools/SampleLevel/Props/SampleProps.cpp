#include "tools/SampleLevel/Props/SampleProps.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SampleLooks.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Ahead and right of the start, between the grunt's mark and the cold
// area, on the floor (their centres half an edge up).
struct SSampleProp {
  const char *sp_strName;
  FLOAT sp_fX, sp_fZ, sp_fEdge, sp_fHeading;
  BOOL sp_bBreaks;
};
constexpr SSampleProp smp_aspProps[] = {
  {"CrateA", 4.5f, -7.5f, 0.7f, 0.0f, FALSE},
  {"CrateB", 5.4f, -7.1f, 0.6f, 0.4f, FALSE},
  {"CrateC", 5.2f, -8.3f, 0.7f, -0.3f, FALSE},
  {"BreakableCrate", 3.9f, -8.6f, 0.8f, 0.2f, TRUE},
};
// Each phase of the breakable crate takes a kick or a few rounds.
constexpr SLONG smp_slCrateHealth = 20;

// The model's one destruction into the next model (none: the crate is
// gone), of wood and the crate's health, throwing that many boards out of
// the crate's box.
void AddCrateDestruction(CResourceFile *prf, CModelConfiguration *pmc, CModelConfiguration *pmcNext,
                         CModelConfiguration *pmcBoard, INDEX ctBoards) {
  CDestructionHolder *pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  prf->AssignResourceID(pdh, -1);
  pmc->mc_pdhDestructions = pdh;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pdh->dh_cdcConfigs.Add(pdc);
  pdc->dc_idName = IDENT("Break");
  pdc->dc_pmcModel = pmcNext;
  CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  pmdcd->mdcd_slHealth = smp_slCrateHealth;
  pmdcd->mdcd_mbtBodyType = MBT_WOOD;
  pdc->dc_pdcCustomData = pmdcd;
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_vSize = Vector3f(0.8f, 0.8f, 0.8f);
  pddb->dfxdb_ctPlacements = ctBoards;
  pdfx->bde_pdepDistribution = pddb;
  CWeightedModel &wm = pdfx->dfxd_awmWeightedModels.Push();
  wm.wm_iWeight = 1;
  wm.wm_pmcModelConfiguration = pmcBoard;
  wm.wm_fStretchMin = 0.8f;
  wm.wm_fStretchMax = 1.1f;
  wm.wm_fMinVelocity = 1.5f;
  wm.wm_fMaxVelocity = 3.0f;
  wm.wm_fMinRotation = 60.0f;
  wm.wm_fMaxRotation = 300.0f;
  wm.wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  wm.wm_dtDebrisToughness = DT_NEVER_BREAKS;
  wm.wm_fLifeMin = 10.0f;
  wm.wm_fLifeMax = 15.0f;
  pdc->dc_cdeEffects.Add(pdfx);
}

}  // namespace

CPropEntity *smpAddProps(CWorld *pwo, ULONG ulFirstEntityID) {
  CResourceFile *prf = pwo->GetFile();
  const CPrimitiveDesc pdCrate(PRT_BOX, 1.0f, 1.0f, 1.0f);
  CMesh *pmeshCrate = smpNewCrateMesh(prf);
  CModelConfiguration *pmcCrate = smpNewPrimitiveModel(prf, "Box", pdCrate, 15.0f, pmeshCrate);
  // The breakable crate: whole, then broken (a model of its own, so that
  // the chain goes on: the stumps of its walls and boards fallen in), then
  // gone; each break throws boards.
  CModelConfiguration *pmcWhole = smpNewPrimitiveModel(prf, "Box", pdCrate, 15.0f, pmeshCrate);
  CModelConfiguration *pmcBroken = smpNewPrimitiveModel(prf, "Box", pdCrate, 15.0f, smpNewBrokenCrateMesh(prf));
  CModelConfiguration *pmcBoard =
    smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 0.6f, 0.04f, 0.15f), 2.0f, SMT_PLANKS);
  AddCrateDestruction(prf, pmcWhole, pmcBroken, pmcBoard, 3);
  AddCrateDestruction(prf, pmcBroken, nullptr, pmcBoard, 5);
  ULONG ulID = ulFirstEntityID;
  CPropEntity *penBreaks = nullptr;
  for (const SSampleProp &sp : smp_aspProps) {
    CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
    ppp->ep_strName = sp.sp_strName;
    ppp->ep_pmcModel = sp.sp_bBreaks ? pmcWhole : pmcCrate;
    ppp->ep_vStretch = Vector3f(0, 0, 0);
    ppp->ep_fStretch = sp.sp_fEdge;
    ppp->ep_estShadows = EST_DYNAMIC;
    ppp->ep_ulEntityID = ulID;
    ppp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(sp.sp_fHeading, 0, 0)),
                               Vector3f(sp.sp_fX, sp.sp_fEdge * 0.5f, sp.sp_fZ)));
    CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
    pen->en_ulEntityID = ulID;
    pen->en_strName = sp.sp_strName;
    pwo->wo_ulEntityID = ulID++;
    ppp->ep_penEntity = pen;
    wldAddEntity(pen);
    pen->OnCreate(ppp);
    pen->OnUpdateProperties(ppp);
    ppp->ep_penEntity = nullptr;
    obDeleteObject(ppp);
    if (sp.sp_bBreaks) penBreaks = pen;
  }
  return penBreaks;
}
