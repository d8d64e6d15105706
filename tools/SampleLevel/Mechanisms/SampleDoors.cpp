#include "tools/SampleLevel/Mechanisms/SampleDoors.h"
#include "tools/SampleLevel/Core/SampleAnimatedModels.h"
#include "tools/SampleLevel/Surfaces/SampleHitMarks.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/WorldObjects/Doors/DoorEntity.h"

static const Vector3f smp_vDoor(10.0f, 1.25f, 10.0f);
static const Vector3f smp_vDoorSize(2.0f, 2.5f, 0.2f);

// The door's look at its real size: a panel of boards in a steel frame,
// with a handle on either face; scaled into the unit cube that the door's
// stretch makes its size again.
static CMesh *NewDoorMesh(CResourceFile *prf) {
  const Vector3f vS = smp_vDoorSize;
  const FLOAT fFrame = 0.1f;
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0, 0), Vector3f(vS.x - 2 * fFrame, vS.y - 2 * fFrame, vS.z * 0.8f), 1.0f);
  mbl.UseSurface(1);
  for (FLOAT fSide : {-1.0f, 1.0f}) {
    mbl.AddBlock(Vector3f(0, fSide * (vS.y - fFrame) * 0.5f, 0), Vector3f(vS.x, fFrame, vS.z), 1.0f);
    mbl.AddBlock(Vector3f(fSide * (vS.x - fFrame) * 0.5f, 0, 0), Vector3f(fFrame, vS.y - 2 * fFrame, vS.z), 1.0f);
    mbl.AddBlock(Vector3f(vS.x * 0.35f, -0.05f, fSide * vS.z * 0.45f), Vector3f(0.06f, 0.22f, vS.z * 0.1f), 1.0f);
  }
  mbl.Scale(Vector3f(1.0f / vS.x, 1.0f / vS.y, 1.0f / vS.z));
  return smpNewMesh(prf, mbl, {SMT_PLANKS, SMT_DARK_METAL});
}

// The door's look with a 1.5 s "Open" whose mechanism "Default" is one
// kinematic box of the unit cube, which follows the animated model; bullets
// leave their holes in it (the file's hit material).
static CModelConfiguration *NewDoorModel(CResourceFile *prf) {
  CModelConfiguration *pmc = smpNewAnimatedModel(prf, NewDoorMesh(prf), {{"Open", 15}});
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Door");
  mpt.mpt_pmaMaterial = smpHitMaterial(prf);
  mpt.mpt_pbtBody = new (mdTypeOf<CKinematicBodyTemplate>()) CKinematicBodyTemplate;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  pmc->SetBoundingBox(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  prf->AssignResourceID(pmth, -1);
  return pmc;
}

CDoorEntity *smpAddDoor(CWorld *pwo, ULONG ulEntityID) {
  CDoorProperties *pdp = new (mdTypeOf<CDoorProperties>()) CDoorProperties;
  pdp->ep_strName = "Door";
  pdp->ep_pmcModel = NewDoorModel(pwo->GetFile());
  pdp->ep_vStretch = smp_vDoorSize;
  pdp->ep_bDetectorFront = TRUE;
  pdp->ep_bDetectorBack = TRUE;
  pdp->ep_fExtraArea = 0.5f;
  pdp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vDoor));
  CDoorEntity *pen = new (mdTypeOf<CDoorEntity>()) CDoorEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Door";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pdp);
  obDeleteObject(pdp);
  return pen;
}
