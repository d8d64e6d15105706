/*
 * Builds three static model entities in code, a lever and two crates, with their models kept in
 * the world's own resource file. Each builder fills a temporary properties object, makes the
 * entity, gives it the caller's ID and a name, adds it with wldAddEntity and only then calls
 * OnCreate with the properties, which are deleted afterwards. wldAddEntity is given no world, so
 * pwo must be the world it adds to. Only the first crate gets a destruction, which leads to a
 * second model and throws debris made from a third.
 */
#include "tools/SampleLevel/Props/SampleWorldObjects.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SampleAnimatedModels.h"
#include "tools/SampleLevel/Core/SampleLooks.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"

static const Vector3f smp_vLever(3.0f, 1.0f, -4.0f);
// Both NewLeverMesh and the entity's stretch use this size; they cancel out only while they read
// the same constant.
static const Vector3f smp_vLeverSize(0.2f, 1.0f, 0.2f);
static const Vector3f smp_vCrate(-3.0f, 0.5f, -5.0f);

// The lever's look at its real size: a steel shaft with a red knob out of a
// dark box at its foot; scaled into the unit cube that its stretch makes
// that size again.
static CMesh *NewLeverMesh(CResourceFile *prf) {
  const Vector3f vS = smp_vLeverSize;
  CMeshBuildLevel mbl;
  // Heights are measured from the lever's middle: the box fills -0.5 to -0.3, the shaft -0.32 to
  // 0.38 and the knob 0.33 to 0.49, so the parts overlap slightly and stay inside the 1 m height.
  mbl.AddBlock(Vector3f(0, -0.4f, 0), Vector3f(vS.x, 0.2f, vS.z), 1.0f);
  mbl.UseSurface(1);
  mbl.AddCylinder(QuatVect(Quaternion::Identity(), Vector3f(0, 0.03f, 0)), 0.035f, 0.7f, 10, 1.0f);
  mbl.UseSurface(2);
  mbl.AddSphere(Vector3f(0, 0.41f, 0), 0.08f, 12, 1.0f);
  // Dividing by the size turns the knob's 0.08 m radius into 0.4 across and 0.08 upwards; the
  // stretch of 0.2, 1, 0.2 makes it round again.
  mbl.Scale(Vector3f(1.0f / vS.x, 1.0f / vS.y, 1.0f / vS.z));
  // The materials are listed in the order of the surface numbers used above: 0 for the box, 1 for
  // the shaft, 2 for the knob.
  return smpNewMesh(prf, mbl, {SMT_DARK_METAL, SMT_METAL, SMT_RED_PAINT});
}

CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = "Lever";
  // A 1 s idle loop and a 1.5 s swing.
  psmp->ep_pmcModel = smpNewAnimatedModel(pwo->GetFile(), NewLeverMesh(pwo->GetFile()), {{"Idle", 10}, {"Swing", 15}});
  psmp->ep_vStretch = smp_vLeverSize;
  psmp->ep_cltCollisionType = CT_NO_COLLISION;
  // This has to match one of the animation names given to smpNewAnimatedModel above.
  psmp->ep_idAutoStartAnim = IDENT("Idle");
  psmp->ep_bControlByMacro = TRUE;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vLever));
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Lever";
  // This overwrites the world's ID with the one just used and does not take the larger of the two,
  // so a lower ID passed later would set it back.
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}

// The phase's destruction: health 30, then the next model, throwing eight
// stones up and out.
static void AddCrateDestruction(CResourceFile *prf, CModelConfiguration *pmc, CModelConfiguration *pmcNext,
                                CModelConfiguration *pmcStone) {
  CDestructionHolder *pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  prf->AssignResourceID(pdh, -1);
  pmc->mc_pdhDestructions = pdh;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pdh->dh_cdcConfigs.Add(pdc);
  pdc->dc_idName = IDENT("Break");
  // The next model gets no destruction holder from smpAddCrate, so the chain ends after one break.
  pdc->dc_pmcModel = pmcNext;
  pdc->dc_bIgnoreCollisionWithOwner = TRUE;
  CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  pmdcd->mdcd_slHealth = 30;
  pmdcd->mdcd_mbtBodyType = MBT_WOOD;
  pdc->dc_pdcCustomData = pmdcd;
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_vSize = Vector3f(0.6f, 0.6f, 0.6f);
  pddb->dfxdb_ctPlacements = 8;
  pdfx->bde_pdepDistribution = pddb;
  CWeightedModel &wm = pdfx->dfxd_awmWeightedModels.Push();
  wm.wm_iWeight = 1;
  wm.wm_pmcModelConfiguration = pmcStone;
  // On the 0.15 m stone this range gives edges from 0.12 to 0.18 m.
  wm.wm_fStretchMin = 0.8f;
  wm.wm_fStretchMax = 1.2f;
  wm.wm_fMinVelocity = 2.0f;
  wm.wm_fMaxVelocity = 4.0f;
  wm.wm_fMinRotation = 60.0f;
  wm.wm_fMaxRotation = 240.0f;
  wm.wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  wm.wm_dtDebrisToughness = DT_NEVER_BREAKS;
  wm.wm_fLifeMin = 20.0f;
  wm.wm_fLifeMax = 30.0f;
  pdc->dc_cdeEffects.Add(pdfx);
}

CStaticModelEntity *smpAddCrate(CWorld *pwo, ULONG ulEntityID) {
  CResourceFile *prf = pwo->GetFile();
  // Stones fly; the broken crate is a heap of them with some of its boards
  // on the floor (its hull stands where the crate's middle was, 0.5 m up),
  // and stays.
  CModelConfiguration *pmcStone =
    smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 0.15f, 0.15f, 0.15f), 5.0f, SMT_STONE);
  // The hull is 0.6 m high around y = 0.5, so it spans 0.2 to 0.8; the height passed to the rubble
  // mesh must stay equal to the crate's own.
  CModelConfiguration *pmcBroken = smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 0.6f, 0.6f, 0.6f), 0.0f,
                                                        smpNewRubbleMesh(prf, 0.9f, smp_vCrate.y));
  CModelConfiguration *pmcWhole =
    smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), 0.0f, smpNewCrateMesh(prf));
  // The heap is the crate's last phase: it stays, so that what broke shows.
  AddCrateDestruction(prf, pmcWhole, pmcBroken, pmcStone);
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = "Crate";
  psmp->ep_pmcModel = pmcWhole;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vCrate));
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Crate";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}

// Uses the same box and crate mesh as the other crate but does not call AddCrateDestruction, so
// its model has no next phase to change to.
CStaticModelEntity *smpAddSunCrate(CWorld *pwo, ULONG ulEntityID) {
  CResourceFile *prf = pwo->GetFile();
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = "SunCrate";
  psmp->ep_pmcModel =
    smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), 0.0f, smpNewCrateMesh(prf));
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), SMP_SUN_CRATE));
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "SunCrate";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}
