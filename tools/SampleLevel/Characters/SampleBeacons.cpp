/*
 * Makes a beacon from a short-lived properties object: the properties carry the name and placement
 * into OnCreate and are deleted right after it, while the entity stays in the world and is handed
 * back.
 */
#include "tools/SampleLevel/Characters/SampleBeacons.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"

CNavigationalBeaconEntity *smpAddBeacon(CWorld *pwo, ULONG ulEntityID, const char *strName, const Vector3f &vPosition) {
  CNavigationalBeaconProperties *pep = new (mdTypeOf<CNavigationalBeaconProperties>()) CNavigationalBeaconProperties;
  pep->ep_strName = strName;
  pep->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  CNavigationalBeaconEntity *pen = new (mdTypeOf<CNavigationalBeaconEntity>()) CNavigationalBeaconEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = strName;
  // wldAddEntity takes neither a world nor an ID, so the ID is put on both the entity and the
  // world before the call.
  pwo->wo_ulEntityID = pen->en_ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  obDeleteObject(pep);
  return pen;
}
