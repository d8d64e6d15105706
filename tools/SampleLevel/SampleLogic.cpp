#include "tools/SampleLevel/SampleLogic.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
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
