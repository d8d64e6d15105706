/*
 * Places the macro-controlled lever in the world as a live static model entity. Its properties
 * serve only as input to OnCreate and are deleted afterwards, while the model they name stays in
 * the world's own file.
 */
#include "tools/SampleLevel/SampleWorldObjects.h"
#include "tools/SampleLevel/SampleAnimatedModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

static const Vector3f smp_vLever(3.0f, 1.0f, -4.0f);

CStaticModelEntity *smpAddLever(CWorld *pwo, ULONG ulEntityID) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = "Lever";
  // A 1 s idle loop and a 1.5 s swing.
  psmp->ep_pmcModel = smpNewAnimatedCube(pwo->GetFile(), {{"Idle", 10}, {"Swing", 15}});
  // Slims the unit cube to a post, a fifth as wide and deep as it is high.
  psmp->ep_vStretch = Vector3f(0.2f, 1.0f, 0.2f);
  psmp->ep_cltCollisionType = CT_NO_COLLISION;
  // Must name one of the animations given to the model above.
  psmp->ep_idAutoStartAnim = IDENT("Idle");
  psmp->ep_bControlByMacro = TRUE;
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vLever));
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Lever";
  // The world's current ID and the entity's own are both set before the entity is added, in the
  // same order as in smpPlaceEntity.
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}
