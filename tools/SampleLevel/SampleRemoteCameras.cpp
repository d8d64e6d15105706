#include "tools/SampleLevel/SampleRemoteCameras.h"
#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {
// Made, created and updated as smpPlaceEntity does, but the properties are
// kept: the monitor finds its camera through them.
template<class TEntity> TEntity *PlaceKeeping(CWorld *pwo, CEntityProperties *pep, ULONG ulEntityID) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = pep->ep_strName;
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  return pen;
}
}  // namespace

ULONG smpAddRemoteCameras(CWorld *pwo, ULONG ulFirstID) {
  // 4 m up and 8 m ahead of the start, turned round to look back at it and
  // a little down; it makes its own target texture.
  CRemoteCameraProperties *prcp = new (mdTypeOf<CRemoteCameraProperties>()) CRemoteCameraProperties;
  prcp->ep_strName = "SecurityCamera";
  prcp->ep_fFOV = 70.0f;
  prcp->ep_slWidth = 256;
  prcp->ep_slHeight = 128;
  prcp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -0.3f, 0.0f)), Vector3f(0.0f, 4.0f, 8.0f)));
  PlaceKeeping<CRemoteCameraEntity>(pwo, prcp, ulFirstID);

  // A 2 x 1 m screen right of the start, facing it.
  CRemoteMonitorProperties *prmp = new (mdTypeOf<CRemoteMonitorProperties>()) CRemoteMonitorProperties;
  prmp->ep_strName = "SecurityMonitor";
  prmp->ep_vSize = Vector3f(2.0f, 1.0f, 0.05f);
  prmp->ep_hepCamera = prcp;
  prmp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(-1.5707964f, 0.0f, 0.0f)), Vector3f(5.0f, 1.5f, 0.0f)));
  PlaceKeeping<CRemoteMonitorEntity>(pwo, prmp, ulFirstID + 1);
  obDeleteObject(prmp);
  obDeleteObject(prcp);
  return ulFirstID + 2;
}
