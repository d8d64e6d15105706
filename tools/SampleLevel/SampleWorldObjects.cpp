#include "tools/SampleLevel/SampleWorldObjects.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

static const Vector3f smp_vLever(3.0f, 1.0f, -4.0f);

// An animation of the name running the frames at 10 a second.
static void AddLeverAnimation(CAnimSet *pas, const char *strName, INDEX ctFrames) {
  CAnimation *pan = mdlNewAnimation(IDENT(strName));
  pan->an_iFirstFrame = 0;
  pan->an_iLastFrame = ctFrames;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
}

// The lever's model, kept in the level's file: the unit cube with a 1 s
// idle loop and a 1.5 s swing.
static CModelConfiguration *NewLeverModel(CResourceFile *prf) {
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  CAnimSet *pas = mdlNewAnimSet();
  AddLeverAnimation(pas, "Idle", 10);
  AddLeverAnimation(pas, "Swing", 15);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  prf->AssignResourceID(pmesh, -1);
  prf->AssignResourceID(pas, -1);
  prf->AssignResourceID(pmc->mc_pahAnimHost.Get(), -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = "Lever";
  psmp->ep_pmcModel = NewLeverModel(pwo->GetFile());
  psmp->ep_vStretch = Vector3f(0.2f, 1.0f, 0.2f);
  psmp->ep_cltCollisionType = CT_NO_COLLISION;
  psmp->ep_idAutoStartAnim = IDENT("Idle");
  psmp->ep_bControlByMacro = TRUE;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vLever));
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Lever";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}
