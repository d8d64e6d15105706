#include "tools/SampleLevel/SampleLogic.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/VQ1EruptorEntity.h"

// Behind and left of "Start", clear of the hunter's way and of the
// navigation floor's middle.
static const Vector3f smp_vEruptor(-8.0f, 0.5f, 4.0f);

// Puts the entity into the world under the ID, as the world file holds it,
// and makes it from the properties, which it then drops.
template<class E> static E *NewEntityFrom(CWorld *pwo, ULONG ulID, const char *strName, CEntityProperties *pep) {
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  obDeleteObject(pep);
  return pen;
}

CDetectorAreaEntity *smpAddWalkerDetector(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ) {
  CDetectorAreaProperties *pdap = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
  pdap->ep_strName = "WalkerDetector";
  // A slab across the line, as high as the walker and wider than its way.
  pdap->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 0.5f, 3.0f, 4.0f);
  pdap->ep_bPlayersOnly = FALSE;
  pdap->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fLineX, 1.5f, fLineZ)));
  return NewEntityFrom<CDetectorAreaEntity>(pwo, ulEntityID, "WalkerDetector", pdap);
}

void smpAddEruptor(CWorld *pwo, ULONG ulFirstEntityID, CModelConfiguration *pmcModel, CEntityParams *pepProjectile) {
  ULONG ulID = ulFirstEntityID;
  CVQ1EruptorProperties *pep = new (mdTypeOf<CVQ1EruptorProperties>()) CVQ1EruptorProperties;
  pep->ep_strName = "SampleEruptor";
  pep->ep_pmcModel = pmcModel;
  pep->ep_pgppProjectileParams = pepProjectile;
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  // A narrow cone, slow enough that the balls fall back near it.
  pep->ep_fAngle = 20.0f;
  pep->ep_fMinSpeed = 6.0f;
  pep->ep_fMaxSpeed = 9.0f;
  pep->ep_fTime = 1.5f;
  pep->ep_fRandomWait = 0.5f;
  pep->ep_bRandomStretch = TRUE;
  // Pitched up: projectiles leave along the eruptor's forward axis.
  const QuatVect qvEruptor(mthAnglesToQuaternion(Vector3f(0.0f, MTH_PI * 0.5f, 0.0f)), smp_vEruptor);
  pep->SetPlacement(qvEruptor);
  CVQ1EruptorEntity *penEruptor = NewEntityFrom<CVQ1EruptorEntity>(pwo, ulID++, "SampleEruptor", pep);
  penEruptor->SetPlacement(qvEruptor);

  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_strName = "EruptorStart";
  ptp->ep_bAutoStart = TRUE;
  ptp->ep_fWaitTime = 1.0f;
  ptp->ep_eetEvent1 = EET_ENVIRONMENTSTART;
  ptp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vEruptor + Vector3f(0.0f, 1.5f, 0.0f)));
  CVQ1TriggerEntity *penStart = NewEntityFrom<CVQ1TriggerEntity>(pwo, ulID++, "EruptorStart", ptp);
  penStart->en_henTarget1 = penEruptor;
}

CMissionObjectiveEntity *smpAddMissionObjective(CWorld *pwo, ULONG ulEntityID) {
  CMissionObjectiveProperties *pmop = new (mdTypeOf<CMissionObjectiveProperties>()) CMissionObjectiveProperties;
  pmop->ep_strName = "ReachTheEnd";
  pmop->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 2.0f, -3.0f)));
  return NewEntityFrom<CMissionObjectiveEntity>(pwo, ulEntityID, "ReachTheEnd", pmop);
}
