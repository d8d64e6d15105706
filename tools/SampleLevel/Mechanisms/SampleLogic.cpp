#include "tools/SampleLevel/Mechanisms/SampleLogic.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"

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

CMissionObjectiveEntity *smpAddMissionObjective(CWorld *pwo, ULONG ulEntityID) {
  CMissionObjectiveProperties *pmop = new (mdTypeOf<CMissionObjectiveProperties>()) CMissionObjectiveProperties;
  pmop->ep_strName = "ReachTheEnd";
  pmop->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 2.0f, -3.0f)));
  return NewEntityFrom<CMissionObjectiveEntity>(pwo, ulEntityID, "ReachTheEnd", pmop);
}

CVQ1TriggerEntity *smpAddStartWatcher(CWorld *pwo, ULONG ulFirstEntityID, const Vector3f &vStart) {
  ULONG ulID = ulFirstEntityID;
  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->SetPlacement(QuatVect(Quaternion::Identity(), vStart + Vector3f(0.0f, 2.5f, 0.0f)));
  CVQ1TriggerEntity *penHeard = NewEntityFrom<CVQ1TriggerEntity>(pwo, ulID++, "WatcherHeard", ptp);

  CVQ1WatchPlayersProperties *pwpp = new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties;
  pwpp->ep_fDistance = 3.0f;
  pwpp->ep_fWaitTime = 0.2f;
  pwpp->SetPlacement(QuatVect(Quaternion::Identity(), vStart + Vector3f(0.0f, 2.0f, 0.0f)));
  CVQ1WatchPlayersEntity *penWatcher = NewEntityFrom<CVQ1WatchPlayersEntity>(pwo, ulID++, "StartWatcher", pwpp);
  // The world file holds entities, not the properties' links: the owner
  // is set on the entity.
  penWatcher->en_henOwner = penHeard;
  return penHeard;
}

CLocatorEntity *smpAddWalkerLocator(CWorld *pwo, ULONG ulEntityID, FLOAT fLineX, FLOAT fLineZ) {
  CLocatorProperties *plp = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
  plp->ep_vStretch = Vector3f(2.0f, 3.0f, 4.0f);
  plp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fLineX, 1.5f, fLineZ)));
  return NewEntityFrom<CLocatorEntity>(pwo, ulEntityID, "WalkerLocator", plp);
}

CAlarmEntity *smpAddAlarm(CWorld *pwo, ULONG ulEntityID, const Vector3f &vAt) {
  CAlarmProperties *pap = new (mdTypeOf<CAlarmProperties>()) CAlarmProperties;
  // Heard by no one: the level's monsters keep to their own ways.
  pap->ep_fHeardDistance = 0.0f;
  pap->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  return NewEntityFrom<CAlarmEntity>(pwo, ulEntityID, "Alarm", pap);
}
